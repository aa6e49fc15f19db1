// The Home overview: which windows count on which Desktop, and how apps are grouped and sorted.
#include "WynfoldCore/Home/HomeScreen.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Two screens side by side: "Left" with Desktops 11 and 12, "Right" with Desktop 21.
const Display left{
    .id = "LEFT",
    .name = "Left",
    .frame = Rect::make(0, 0, 1000, 800),
    .isBuiltIn = true,
    .desktops = {Desktop{.id = 11, .displayID = "LEFT", .index = 1, .isCurrent = true},
                 Desktop{.id = 12, .displayID = "LEFT", .index = 2}}};
// Starts at x = 1000, exactly where Left ends, so a centre at x = 1000 tests which of the two
// screens owns the shared edge.
const Display right{.id = "RIGHT",
                    .name = "Right",
                    .frame = Rect::make(1000, 0, 1000, 800),
                    .desktops = {Desktop{.id = 21, .displayID = "RIGHT", .index = 1}}};

// With the default frame the centre is (300, 250), well inside Left, so a test that leaves the
// frame out depends on the Spaces and names alone. The default process is the same for all such
// windows; pass another to tell processes apart.
AppWindow window(std::string bundleID, std::string name, std::vector<std::uint64_t> spaces,
                 Rect frame = Rect::make(100, 100, 400, 300), std::int32_t pid = 7) {
    return AppWindow{.pid = pid,
                     .bundleID = std::move(bundleID),
                     .appName = std::move(name),
                     .frame = frame,
                     .spaces = std::move(spaces)};
}

// Keeps the order in which the overview lists the apps, so comparing the result checks the sorting
// as well as the grouping.
std::vector<std::string> appIDs(const HomeDesktop& desktop) {
    std::vector<std::string> ids;
    for (const auto& app : desktop.apps)
        ids.push_back(app.id);
    return ids;
}

TEST(HomeOverview, EveryScreenAndDesktopInOrder) {
    // The window names Desktop 11, but without a screen to hold that Desktop nothing is listed.
    EXPECT_TRUE(HomeScreen::overview({}, {window("a", "A", {11})}).empty());

    auto bare = right;
    bare.desktops.clear();
    const auto screens = HomeScreen::overview({left, bare}, {});
    // Asserted rather than expected, because the lines below index into the result and would read
    // past its end if a screen were missing.
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].id, "LEFT");
    EXPECT_TRUE(screens[0].isBuiltIn);
    ASSERT_EQ(screens[0].desktops.size(), 2u);
    EXPECT_EQ(screens[0].desktops[0], (HomeDesktop{.id = 11, .index = 1, .isCurrent = true}));
    EXPECT_EQ(screens[0].desktops[1], (HomeDesktop{.id = 12, .index = 2}));
    // A screen that has no Desktops still gets its entry, with an empty list.
    EXPECT_TRUE(screens[1].desktops.empty());
}

// The centre picks the screen, and a screen owns its left and top edges but not its right and
// bottom ones. At x = -200 with width 400 the centre is 0 and counts on Left; at x = 800 it is
// 1000 and does not. Likewise y = -150 gives 0 and counts, while y = 650 gives 800 and does not.
TEST(HomeOverview, AWindowCountsOnlyOnItsOneDesktopOnItsOwnScreen) {
    const struct {
        const char* name;
        AppWindow window;
        bool counted;
    } cases[] = {
        {"on Desktop 11 of its screen", window("a", "A", {11}), true},
        {"on no Space", window("a", "A", {}), false},
        {"on two Spaces", window("a", "A", {11, 12}), false},
        {"centre on the other screen", window("a", "A", {11}, Rect::make(900, 100, 400, 300)),
         false},
        {"centre outside every screen", window("a", "A", {11}, Rect::make(-500, 100, 400, 300)),
         false},
        {"centre on the left edge", window("a", "A", {11}, Rect::make(-200, 100, 400, 300)), true},
        {"centre on the top edge", window("a", "A", {11}, Rect::make(100, -150, 400, 300)), true},
        {"centre on the right edge", window("a", "A", {11}, Rect::make(800, 100, 400, 300)), false},
        {"centre on the bottom edge", window("a", "A", {11}, Rect::make(100, 650, 400, 300)),
         false},
    };
    for (const auto& example : cases) {
        const auto screens = HomeScreen::overview({left, right}, {example.window});
        EXPECT_EQ(screens[0].desktops[0].apps.size(), example.counted ? 1u : 0u) << example.name;
        EXPECT_TRUE(screens[0].desktops[1].apps.empty()) << example.name;
        // Holds also for the window whose centre is at x = 1100, on Right: its Space is 11, which
        // Right does not have, so it is dropped rather than moved to Desktop 21.
        EXPECT_TRUE(screens[1].desktops[0].apps.empty()) << example.name;
    }
}

TEST(HomeOverview, AppsAreGroupedByKeyAndSortedInPlainOrder) {
    // Six windows make four entries. The key is the bundle ID or, when that is empty, "pid:" and
    // the process id, so the three "Tool" windows split into two entries by process.
    const auto screens = HomeScreen::overview(
        {left}, {
                    window("org.example.zeta", "Zeta", {11}),
                    window("org.example.alpha", "alpha", {11}),
                    window("org.example.zeta", "Zeta Helper", {11}, Rect::make(0, 0, 10, 10), 8),
                    window("", "Tool", {11}, Rect::make(100, 100, 400, 300), 1000),
                    window("", "Tool", {11}, Rect::make(100, 100, 400, 300), 999),
                    window("", "Tool", {11}, Rect::make(100, 100, 400, 300), 1000),
                });
    const auto& desktop = screens[0].desktops[0];
    // "Tool" comes before "Zeta" and "alpha" because capitals sort first. The two "Tool" entries
    // tie on name, and as text "pid:1000" comes before "pid:999", since "1" is less than "9".
    EXPECT_EQ(appIDs(desktop), (std::vector<std::string>{"pid:1000", "pid:999", "org.example.zeta",
                                                         "org.example.alpha"}))
        << "names first, upper case before lower case, keys compared as text";
    EXPECT_EQ(desktop.apps[0].windowCount, 2);
    EXPECT_EQ(desktop.apps[0].bundleID, "");
    EXPECT_EQ(desktop.apps[2], (HomeApp{.id = "org.example.zeta",
                                        .bundleID = "org.example.zeta",
                                        .name = "Zeta",
                                        .windowCount = 2}))
        << "two processes of one app make one entry named after its first window";
}

} // namespace
} // namespace wynfold
