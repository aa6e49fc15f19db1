// The window list of the Windows section: labels, grouping and search, where a window is, and
// the window and destination chosen for the move test.
#include "Support/ModelWorld.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

// The model on a picture of two screens set by the test: "Left" with Desktops 11 and 12,
// "Right" with Desktop 21.
struct WindowList : ::testing::Test {
    ModelWorld fixture;
    WynfoldModel* model = nullptr;

    void SetUp() override {
        fixture.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900));
        model = &fixture.startModel();
        model->picture().setDisplays(
            {Display{.id = "LEFT",
                     .name = "Left",
                     .desktops = {Desktop{.id = 11, .displayID = "LEFT", .index = 1},
                                  Desktop{.id = 12, .displayID = "LEFT", .index = 2}}},
             Display{.id = "RIGHT",
                     .name = "Right",
                     .desktops = {Desktop{.id = 21, .displayID = "RIGHT", .index = 1}}}});
        model->moveTest().setSelectedWindowID(std::nullopt);
        model->moveTest().setDestinationID(std::nullopt);
    }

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
        std::vector<std::string> ids;
        for (const auto& group : model->picture().windowGroups(model->navigation().search()))
            ids.push_back(group.id);
        return ids;
    }
};

TEST_F(WindowList, LabelsNumberOnlyTitlesThatAnAppRepeats) {
    const auto first = window(1, "org.example.Editor", "Editor", "Notes");
    const auto untitled = window(2, "org.example.Editor", "Editor", "  ");
    const auto third = window(3, "org.example.Editor", "Editor", " Notes ");
    const auto placeholder = window(4, "org.example.Editor", "Editor", "Window 4");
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

    EXPECT_EQ(groupIDs(),
              (std::vector<std::string>{"org.example.Zoo", "pid:700", "pid:80", "org.example.zed"}))
        << "upper case first; equal names by key as text";
    const auto groups = model->picture().windowGroups(model->navigation().search());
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
    EXPECT_EQ(model->picture().describe(window(1, "a", "A", "", {12})), "Left · Desktop 2");
    EXPECT_EQ(model->picture().describe(window(1, "a", "A", "", {21, 11})),
              "Left · Desktop 1, Right · Desktop 1")
        << "in screen order";
    EXPECT_EQ(model->picture().describe(window(1, "a", "A", "", {})),
              "Fullscreen or unavailable Desktop");
    EXPECT_EQ(model->picture().describe(window(1, "a", "A", "", {99})),
              "Fullscreen or unavailable Desktop");
}

TEST_F(WindowList, SelectingKeepsTheDestinationUsable) {
    const auto onFirst = window(1, "a", "A", "", {11});
    const auto nowhere = window(2, "a", "A", "", {});
    const auto onTwo = window(3, "a", "A", "", {12, 21});
    model->picture().setWindows({onFirst, nowhere, onTwo});

    model->moveTest().select(nowhere, model->picture().displays());
    EXPECT_EQ(model->moveTest().selectedWindowID(), 2u);
    EXPECT_EQ(model->moveTest().destinationID(), 11u)
        << "no destination yet: the very first Desktop";
    EXPECT_FALSE(model->canRun()) << "a window on no Desktop cannot be moved";

    model->moveTest().select(onFirst, model->picture().displays());
    EXPECT_EQ(model->moveTest().destinationID(), 12u) << "its own Desktop gives way to the next";
    EXPECT_TRUE(model->canRun());

    model->moveTest().setDestinationID(21);
    model->moveTest().select(onFirst, model->picture().displays());
    EXPECT_EQ(model->moveTest().destinationID(), 21u) << "another Desktop stays";

    model->moveTest().select(onTwo, model->picture().displays());
    EXPECT_EQ(model->moveTest().destinationID(), 21u);
    EXPECT_FALSE(model->canRun()) << "a window on two Desktops cannot be moved";
}

TEST_F(WindowList, OneDesktopOnOneScreenLeavesNowhereToMoveTo) {
    model->picture().setDisplays({Display{
        .id = "ONLY", .name = "Only", .desktops = {Desktop{.id = 11, .displayID = "ONLY"}}}});
    const auto only = window(1, "a", "A", "", {11});
    model->picture().setWindows({only});
    model->moveTest().setDestinationID(11);
    model->moveTest().select(only, model->picture().displays());
    EXPECT_FALSE(model->moveTest().destinationID());
    EXPECT_FALSE(model->canRun());
}

TEST_F(WindowList, TheMoveTestNeedsQuietAccessAndDesktopMovement) {
    const auto onFirst = window(1, "a", "A", "", {11});
    model->picture().setWindows({onFirst});
    model->moveTest().select(onFirst, model->picture().displays());
    EXPECT_FALSE(model->moveTest().destinationID())
        << "a window on a Desktop picks none of its own";
    model->moveTest().setDestinationID(12);
    ASSERT_TRUE(model->canRun());

    model->status().setIsBusy(true);
    EXPECT_FALSE(model->canRun());
    model->status().setIsBusy(false);
    model->picture().setHasAccessibility(false);
    EXPECT_FALSE(model->canRun());
    model->picture().setHasAccessibility(true);
    model->picture().setDesktopBackendAvailable(false);
    EXPECT_FALSE(model->canRun());
    model->picture().setDesktopBackendAvailable(true);
    model->moveTest().setDestinationID(77);
    EXPECT_FALSE(model->moveTest().destination(model->picture().displays()));
    EXPECT_FALSE(model->canRun()) << "a destination no screen has";
    model->moveTest().setDestinationID(12);
    model->picture().setWindows({});
    EXPECT_FALSE(model->moveTest().selectedWindow(model->picture().windows()));
    EXPECT_FALSE(model->canRun()) << "a window the last refresh no longer lists";
}

} // namespace
} // namespace wynfold
