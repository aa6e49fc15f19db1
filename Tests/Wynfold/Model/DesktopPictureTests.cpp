// The picture of the desktop on its own, given readings by the test: what a reading of the
// screens yields (the Desktops counted, the screens as a setup stores them), Home's overview, and
// the window list of the Windows section: labels, grouping and search, and where a window is.
#include "Support/LeftAndRightScreens.h"
#include "Wynfold/Model/DesktopPicture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Builds a screen from bare Desktop IDs, so that the cases below can be written as short lists.
// Each Desktop carries the id of its screen as displayID; its index keeps the default value.
Display screenWithDesktops(std::string id, std::string name, std::vector<std::uint64_t> desktops,
                           bool builtIn = false) {
    // The id is copied, not moved, because the loop below still reads it for each Desktop. The
    // name is not needed again and can be moved.
    Display display{.id = id, .name = std::move(name), .isBuiltIn = builtIn};
    for (const auto desktop : desktops)
        display.desktops.push_back(Desktop{.id = desktop, .displayID = id});
    return display;
}

// Counting depends on desktopsShared: separate Desktops add up over the screens, 2 + 1 = 3, while
// shared ones appear under both screens and count once, so {1, 2} twice gives 2 and not 4.
TEST(DesktopPictureScreens, AReadingOfTheScreensCountsTheDesktopsTheUserHas) {
    const struct {
        std::string name;
        ScreenReading reading;
        std::int64_t desktops;
    } cases[] = {
        {"no screen", {}, 0},
        {"one screen", {.displays = {screenWithDesktops("A", "A", {1, 2, 3})}}, 3},
        {"two screens, Desktops of their own",
         {.displays = {screenWithDesktops("A", "A", {1, 2}), screenWithDesktops("B", "B", {3})}},
         3},
        {"two screens sharing their Desktops",
         {.displays = {screenWithDesktops("A", "A", {1, 2}), screenWithDesktops("B", "B", {1, 2})},
          .desktopsShared = true},
         2},
    };
    for (const auto& example : cases) {
        // A new picture for each case keeps the count of one reading from reaching the next.
        DesktopPicture picture;
        picture.readScreens(example.reading);
        EXPECT_EQ(picture.desktopCount(), example.desktops) << example.name;
        EXPECT_EQ(picture.desktopsShared(), example.reading.desktopsShared) << example.name;
    }
}

TEST(DesktopPictureScreens, TheConnectedScreensKeepTheReadingsOrderAndEachValueNotifiesOnce) {
    DesktopPicture picture;
    // Both spies are attached before the first reading, so the change from the empty picture is
    // the one notification each of them must record.
    QSignalSpy displays(&picture, &DesktopPicture::displaysChanged);
    QSignalSpy movement(&picture, &DesktopPicture::desktopBackendAvailableChanged);
    // The right screen is listed first and the built-in one second. Sorting by id or name, or
    // putting the built-in screen first, would swap them and fail the checks on screens[0] and
    // screens[1].
    const ScreenReading reading{
        .displays = {screenWithDesktops("RIGHT", "Right", {21}),
                     screenWithDesktops("LEFT", "Built-in Display", {11}, true)},
        .desktopMovement = true};
    picture.readScreens(reading);
    picture.readScreens(reading);

    const auto screens = picture.connectedScreens();
    // A fatal check, because the lines below index into the list and would read past its end if a
    // screen were missing.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].id, "RIGHT");
    EXPECT_EQ(screens[1].id, "LEFT");
    EXPECT_TRUE(screens[1].isBuiltIn);
    EXPECT_TRUE(picture.desktopBackendAvailable());
    EXPECT_EQ(displays.count(), 1) << "the same reading again changes nothing";
    EXPECT_EQ(movement.count(), 1);
}

TEST(DesktopPictureOverview, TheOverviewShowsOneReadingUntilItIsCleared) {
    DesktopPicture picture;
    const auto screens = testing::leftAndRightScreens();
    // The window is on Desktop 11 of the left screen, so the overview has one screen with a window
    // and one without.
    const std::vector<AppWindow> windows = {AppWindow{.id = 1,
                                                      .bundleID = "org.example.Editor",
                                                      .appName = "Editor",
                                                      .frame = Rect::make(10, 10, 100, 100),
                                                      .spaces = {11}}};
    picture.showOverview(screens, windows);
    // The expected value comes from HomeScreen::overview with the same arguments, so this shows
    // that the picture passes on screens and windows unchanged, not what an overview contains. The
    // size check after it rules out two empty lists being equal.
    EXPECT_EQ(picture.homeScreens(), HomeScreen::overview(screens, windows));
    ASSERT_EQ(picture.homeScreens().size(), 2u);

    picture.clearOverview();
    EXPECT_TRUE(picture.homeScreens().empty());
}

// A picture of two screens: "Left" with Desktops 11 and 12, "Right" with Desktop 21.
struct WindowList : ::testing::Test {
    DesktopPicture picture;
    // The text that groupIDs() searches for. It starts empty, which lists all groups; a test sets
    // it before calling groupIDs().
    std::string search;

    // The screens must be read first because describe() turns Desktop IDs into a screen name and a
    // number, and it takes both from this reading.
    void SetUp() override { picture.readScreens({.displays = testing::leftAndRightScreens()}); }

    void readWindows(std::vector<AppWindow> windows) {
        picture.readWindows({.windows = std::move(windows)});
    }

    // Makes a window with the fields that labels, grouping and search depend on. The defaults put
    // it on Desktop 11 in process 40; tests where the process or the Desktop matters pass their
    // own.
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

    // Reduces the groups to their keys in list order, so a single comparison checks both which
    // groups are found and how they are sorted.
    std::vector<std::string> groupIDs() const {
        std::vector<std::string> ids;
        for (const auto& group : picture.windowGroups(search))
            ids.push_back(group.id);
        return ids;
    }
};

// The number in a label is the window's place among the windows of its app, in the order of the
// reading. It is added to a title that another window of the app shares, and stands alone when
// there is no title.
TEST_F(WindowList, LabelsNumberOnlyTitlesThatAnAppRepeats) {
    const auto first = window(1, "org.example.Editor", "Editor", "Notes");
    // A title of blanks counts as none, so the label is the bare number: second window of the
    // Editor, "Window 2".
    const auto untitled = window(2, "org.example.Editor", "Editor", "  ");
    // Blanks around a title are dropped before comparing, so this one equals the title of the
    // first window and both get a number.
    const auto third = window(3, "org.example.Editor", "Editor", " Notes ");
    const auto placeholder = window(4, "org.example.Editor", "Editor", "Window 4");
    // Fifth window of the Editor, so "Window 4" is not its own number and stays a title. The
    // fourth window has the same text but counts as untitled, so nothing is repeated and no " ·
    // Window 5" is added.
    const auto borrowed = window(5, "org.example.Editor", "Editor", "Window 4");
    const auto alone = window(6, "org.example.Terminal", "Terminal", "Notes");
    readWindows({first, untitled, third, placeholder, borrowed, alone});

    EXPECT_EQ(picture.windowLabel(first), "Notes · Window 1");
    EXPECT_EQ(picture.windowLabel(untitled), "Window 2");
    EXPECT_EQ(picture.windowLabel(third), "Notes · Window 3");
    EXPECT_EQ(picture.windowLabel(placeholder), "Window 4") << "its own number is no title";
    EXPECT_EQ(picture.windowLabel(borrowed), "Window 4")
        << "another window's number is a title, and no other window shares it";
    EXPECT_EQ(picture.windowLabel(alone), "Notes") << "titles of other apps do not count";
    EXPECT_EQ(picture.windowLabel(window(9, "org.example.Editor", "Editor", "")), "Window 1")
        << "a window the list does not hold is first";
}

// The key of a group is the bundle ID, or "pid:" and the process number when that is empty. Groups
// sort by app name byte by byte, "Zoo" before "tool" before "zed", and then by key, where
// "pid:700" precedes "pid:80" because '7' is less than '8'.
TEST_F(WindowList, AppsAreGroupedByKeyAndSortedInPlainOrder) {
    readWindows({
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
    const auto groups = picture.windowGroups(search);
    // Windows 3 and 6 share process 700 and end up in one group although window 4 of process 80
    // lies between them; inside the group they keep the order of the reading.
    ASSERT_EQ(groups[1].windows.size(), 2u);
    EXPECT_EQ(groups[1].windows[0].id, 3u);
    EXPECT_EQ(groups[1].windows[1].id, 6u);
    EXPECT_EQ(groups[1].appName, "tool");
    EXPECT_EQ(picture.appCount(), 4) << "two processes of one unbundled program are two apps";
}

TEST_F(WindowList, TheSearchFindsAppNamesAndTitlesIgnoringCaseAndAccents) {
    readWindows({
        window(1, "org.example.Editor", "Éditeur", "Plan"),
        window(2, "org.example.Terminal", "Terminal", "Build log"),
        window(3, "org.example.Viewer", "Viewer", "Résumé.pdf"),
    });
    // The search text is used as typed, blanks included: " " finds "Build log" by its inner space,
    // while "log " finds nothing because that title ends at "log". With an empty search "Éditeur"
    // comes last, since plain order puts É after the ASCII letters.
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
        // The text goes into the fixture's field because groupIDs() reads it from there.
        search = example.search;
        EXPECT_EQ(groupIDs(), example.groups) << "search “" << example.search << "”";
        EXPECT_EQ(picture.appCount(), 3) << "the search does not change the count";
    }
}

// No windows are read here: describe() works from the Desktop IDs of the window it is given and
// the screens read in SetUp(). Numbers count from 1 on each screen, so 12 is the second on the
// left and 21 the first on the right.
TEST_F(WindowList, AWindowIsDescribedByEveryDesktopItIsOn) {
    EXPECT_EQ(picture.describe(window(1, "a", "A", "", {12})), "Left · Desktop 2");
    // The IDs are given right screen first, so the expected text shows that their own order does
    // not matter.
    EXPECT_EQ(picture.describe(window(1, "a", "A", "", {21, 11})),
              "Left · Desktop 1, Right · Desktop 1")
        << "in screen order";
    EXPECT_EQ(picture.describe(window(1, "a", "A", "", {})), "Fullscreen or unavailable Desktop");
    // A Desktop that is on none of the screens read gives the same text as having no Desktop at
    // all.
    EXPECT_EQ(picture.describe(window(1, "a", "A", "", {99})), "Fullscreen or unavailable Desktop");
}

} // namespace
} // namespace wynfold
