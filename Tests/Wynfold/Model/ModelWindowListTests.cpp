// The window list of the Windows section: labels, grouping and search, and where a window is.
#include "Support/LeftAndRightScreens.h"
#include "Support/ModelWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

// The model on a picture of two screens set by the test: "Left" with Desktops 11 and 12,
// "Right" with Desktop 21.
struct WindowList : ::testing::Test {
    ModelWorld fixture;
    // Null until SetUp points it at the model that `startModel` returns by reference.
    WynfoldModel* model = nullptr;

    void SetUp() override {
        fixture.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900));
        model = &fixture.startModel();
        // The simulated world has a single screen; the picture is overwritten after the start, so
        // the tests can rely on the fixed ids 11, 12 and 21.
        model->picture().setDisplays(testing::leftAndRightScreens());
    }

    // By default a window is on the first Desktop of "Left" and belongs to process 40. A test that
    // leaves the bundle ID empty passes its own pid, because such windows are grouped by process.
    static AppWindow window(std::uint32_t id, std::string bundleID, std::string appName,
                            std::string title, std::vector<std::uint64_t> spaces = {11},
                            std::int32_t pid = 40) {
        return AppWindow{.id = id,
                         .pid = pid,
                         .bundleID = std::move(bundleID),
                         .appName = std::move(appName),
                         .title = std::move(title),
                         .spaces = std::move(spaces)};
    }

    std::vector<std::string> groupIDs() const {
        // The current search is read on each call, so a test can set the search and call this
        // again; the ids keep the order in which the groups come.
        std::vector<std::string> ids;
        for (const auto& group : model->picture().windowGroups(model->navigation().search()))
            ids.push_back(group.id);
        return ids;
    }
};

TEST_F(WindowList, LabelsNumberOnlyTitlesThatAnAppRepeats) {
    const auto first = window(1, "org.example.Editor", "Editor", "Notes");
    // A title of nothing but spaces counts as no title, so this window is called by its place
    // among the Editor's windows, the second.
    const auto untitled = window(2, "org.example.Editor", "Editor", "  ");
    // Compared without the outer spaces this is "Notes" again, so windows 1 and 3 both get their
    // number, and the label shows the trimmed title.
    const auto third = window(3, "org.example.Editor", "Editor", " Notes ");
    const auto placeholder = window(4, "org.example.Editor", "Editor", "Window 4");
    // Fifth of the Editor's windows, so "Window 4" is not its own number. Window 4 counts as
    // untitled, which leaves this title unrepeated and the label without a number.
    const auto borrowed = window(5, "org.example.Editor", "Editor", "Window 4");
    const auto alone = window(6, "org.example.Terminal", "Terminal", "Notes");
    model->picture().setWindows({first, untitled, third, placeholder, borrowed, alone});

    EXPECT_EQ(model->picture().windowLabel(first), "Notes · Window 1");
    EXPECT_EQ(model->picture().windowLabel(untitled), "Window 2");
    EXPECT_EQ(model->picture().windowLabel(third), "Notes · Window 3");
    EXPECT_EQ(model->picture().windowLabel(placeholder), "Window 4")
        << "its own number is no title";
    EXPECT_EQ(model->picture().windowLabel(borrowed), "Window 4")
        << "another window's number is a title, and no other window shares it";
    EXPECT_EQ(model->picture().windowLabel(alone), "Notes") << "titles of other apps do not count";
    EXPECT_EQ(model->picture().windowLabel(window(9, "org.example.Editor", "Editor", "")),
              "Window 1")
        << "a window the list does not hold is first";
}

TEST_F(WindowList, AppsAreGroupedByKeyAndSortedInPlainOrder) {
    model->picture().setWindows({
        window(1, "org.example.zed", "zed", "a"),
        window(2, "org.example.Zoo", "Zoo", "b"),
        window(3, "", "tool", "c", {11}, 700),
        window(4, "", "tool", "d", {11}, 80),
        window(5, "org.example.Zoo", "Zoo", "e"),
        window(6, "", "tool", "f", {11}, 700),
    });

    // "Zoo" precedes "tool" and "zed" because Z sorts before all lower case letters. The two
    // "tool" groups tie by name, and "pid:700" precedes "pid:80" because the character 7 is less
    // than 8.
    EXPECT_EQ(groupIDs(),
              (std::vector<std::string>{"org.example.Zoo", "pid:700", "pid:80", "org.example.zed"}))
        << "upper case first; equal names by key as text";
    const auto groups = model->picture().windowGroups(model->navigation().search());
    // Ends the test before the two windows are indexed. They stay in list order, 3 before 6,
    // though window 4 of another process stands between them.
    ASSERT_EQ(groups[1].windows.size(), 2u);
    EXPECT_EQ(groups[1].windows[0].id, 3u);
    EXPECT_EQ(groups[1].windows[1].id, 6u);
    EXPECT_EQ(groups[1].appName, "tool");
    EXPECT_EQ(model->picture().appCount(), 4)
        << "two processes of one unbundled program are two apps";
}

TEST_F(WindowList, TheSearchFindsAppNamesAndTitlesIgnoringCaseAndAccents) {
    model->picture().setWindows({
        window(1, "org.example.Editor", "Éditeur", "Plan"),
        window(2, "org.example.Terminal", "Terminal", "Build log"),
        window(3, "org.example.Viewer", "Viewer", "Résumé.pdf"),
    });
    // Without a search, "Éditeur" comes last because É sorts after the plain letters. Spaces in a
    // search count: " " finds only "Build log", and "log " finds nothing since no character
    // follows "log" there.
    const struct {
        std::string search;
        std::vector<std::string> groups;
    } cases[] = {
        {"", {"org.example.Terminal", "org.example.Viewer", "org.example.Editor"}},
        {"EDIT", {"org.example.Editor"}},
        {"resume", {"org.example.Viewer"}},
        {" ", {"org.example.Terminal"}},
        {"log ", {}},
        {"nothing", {}},
    };
    for (const auto& example : cases) {
        model->navigation().setSearch(example.search);
        EXPECT_EQ(groupIDs(), example.groups) << "search “" << example.search << "”";
        EXPECT_EQ(model->picture().appCount(), 3) << "the search does not change the count";
    }
}

TEST_F(WindowList, AWindowIsDescribedByEveryDesktopItIsOn) {
    // The number is the Desktop's place on its own screen, not its id: 12 is the second on "Left",
    // and 21 is the first on "Right".
    EXPECT_EQ(model->picture().describe(window(1, "a", "A", "", {12})), "Left · Desktop 2");
    EXPECT_EQ(model->picture().describe(window(1, "a", "A", "", {21, 11})),
              "Left · Desktop 1, Right · Desktop 1")
        << "in screen order";
    EXPECT_EQ(model->picture().describe(window(1, "a", "A", "", {})),
              "Fullscreen or unavailable Desktop");
    // An id that no screen has reads the same as no Desktop at all.
    EXPECT_EQ(model->picture().describe(window(1, "a", "A", "", {99})),
              "Fullscreen or unavailable Desktop");
}

} // namespace
} // namespace wynfold
