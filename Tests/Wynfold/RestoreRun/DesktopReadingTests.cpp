// Which live window a saved window is, and whether it can be restored now, read from a restore
// run's own reading of the desktop.
#include "Support/EngineWorld.h"
#include "Wynfold/RestoreRun/DesktopReading.h"
#include "WynfoldCore/Engine/DesktopWindows.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Shared by `window()` and `saved()` below, so a live window and a saved one agree on the launch
// unless a test changes one of them.
const Date launched{700000000};

// `window()` and `saved()` describe the same window: equal id, pid, bundle ID, launch date and
// size. A test then changes the one thing it is about, and the result can be put down to that.
struct RestorableWindow : ::testing::Test {
    testing::EngineWorld world;
    // Two screens side by side, each with one Desktop: 11 on the left, 21 on the right.
    const Display left{.id = "LEFT",
                       .frame = Rect::make(0, 0, 1000, 800),
                       .usableFrame = Rect::make(0, 25, 1000, 775),
                       .desktops = {Desktop{.id = 11, .displayID = "LEFT"}}};
    const Display right{.id = "RIGHT",
                        .frame = Rect::make(1000, 0, 1000, 800),
                        .usableFrame = Rect::make(1000, 25, 1000, 775),
                        .desktops = {Desktop{.id = 21, .displayID = "RIGHT"}}};

    void SetUp() override {
        // This screen belongs to the world the engine starts in. The readings are handed `left`
        // and `right` instead, so the frames in the tests are to be measured against those two.
        world.world.screen("Built-in Display", Rect::make(0, 0, 1440, 900));
        world.startEngine();
    }

    // A reading of these windows on these screens (both screens when none are named).
    DesktopReading reading(std::vector<AppWindow> windows, std::vector<Display> displays = {}) {
        // An empty list stands for both screens, so this helper cannot make a reading without
        // screens.
        if (displays.empty())
            displays = {left, right};
        return DesktopReading(*world.engine, std::move(displays), std::move(windows));
    }

    // The default centre is (100 + 200, 100 + 150) = (300, 250), well inside the left screen, and
    // Desktop 11 is that screen's own.
    static AppWindow window(Rect frame = Rect::make(100, 100, 400, 300),
                            std::vector<std::uint64_t> spaces = {11}) {
        return AppWindow{.id = 5,
                         .pid = 50,
                         .bundleID = "org.example.Editor",
                         .launchDate = launched,
                         .frame = frame,
                         .spaces = std::move(spaces)};
    }

    static SavedAssignment saved(std::string displayID = "LEFT") {
        return SavedAssignment{.id = 5,
                               .pid = 50,
                               .bundleID = "org.example.Editor",
                               .launchDate = launched,
                               .displayID = std::move(displayID),
                               .windowSize = Size{400, 300}};
    }
};

TEST_F(RestorableWindow, TheMatchIsTheSameWindowOfTheSameLaunch) {
    auto other = window();
    other.launchDate = Date{700000001};
    auto undated = window();
    undated.launchDate = std::nullopt;
    auto first = window();
    first.title = "first";
    auto second = window();
    second.title = "second";

    // Both windows still have the saved id, pid and bundle ID, so the launch date alone turns them
    // away.
    EXPECT_FALSE(exactWindow({other, undated}, saved()))
        << "another launch date, or none, is not it";
    // `first` and `second` fit equally well. The titles tell which one came back: the earlier in
    // the list, after `other` is passed over.
    EXPECT_EQ(exactWindow({other, first, second}, saved())->title, "first");
    auto unsaved = saved();
    unsaved.launchDate = std::nullopt;
    EXPECT_TRUE(exactWindow({undated}, unsaved)) << "two absent dates are equal";
}

TEST_F(RestorableWindow, Conditions) {
    auto zeroWidth = saved();
    zeroWidth.windowSize = Size{0, 300};
    // Centres decide the last three rows: 1200 + 200 = 1400 lies on the right screen, -200 + 200 =
    // 0 and 800 + 200 = 1000 are the left screen's two edges. All three can be restored here,
    // while the test for shared Desktops below refuses two of them. Desktop 99 in the fullscreen
    // row is listed by neither screen.
    const struct {
        const char* name;
        AppWindow live;
        SavedAssignment entry;
        bool restorable;
    } cases[] = {
        {"a window on its saved screen", window(), saved(), true},
        {"on all Desktops", window(Rect::make(100, 100, 400, 300), {11, 21}), saved(), false},
        {"on no Space", window(Rect::make(100, 100, 400, 300), {}), saved(), false},
        {"on a fullscreen Space", window(Rect::make(100, 100, 400, 300), {99}), saved(), false},
        {"its saved screen is gone", window(), saved("GONE"), false},
        {"no geometry for a zero width", window(), zeroWidth, false},
        {"centre on another screen, separate Desktops",
         window(Rect::make(1200, 100, 400, 300), {21}), saved(), true},
        {"centre exactly on the left edge", window(Rect::make(-200, 100, 400, 300)), saved(), true},
        {"centre exactly on the right edge, separate Desktops",
         window(Rect::make(800, 100, 400, 300)), saved(), true},
    };
    // A new reading is made for each row, so no row sees another's windows.
    for (const auto& example : cases) {
        EXPECT_EQ(reading({example.live}).restorableWindow(example.entry).has_value(),
                  example.restorable)
            << example.name;
    }
}

TEST_F(RestorableWindow, WithSharedDesktopsTheCentreMustBeOnTheSavedScreen) {
    // This is what separates the test from the rows above: the same frames are now judged by where
    // the centre lies.
    world.world.desktop.setScreensHaveSeparateSpaces(false);
    // The centre is at x = 1400, on the right screen, while the window was saved on the left one.
    EXPECT_FALSE(
        reading({window(Rect::make(1200, 100, 400, 300), {21})}).restorableWindow(saved()));
    // The left screen spans x from 0 up to but not including 1000, and the centre is at 800 + 200
    // = 1000.
    EXPECT_FALSE(reading({window(Rect::make(800, 100, 400, 300))}).restorableWindow(saved()))
        << "the right edge lies outside";
    // Here the centre is at -200 + 200 = 0, the first x that belongs to the screen, though half
    // the window hangs outside.
    EXPECT_TRUE(reading({window(Rect::make(-200, 100, 400, 300))}).restorableWindow(saved()))
        << "the left edge lies inside";
}

TEST_F(RestorableWindow, ASavedScreenWithoutDesktopsTakesNothing) {
    // The copy keeps the id and frame of `left`, so the saved screen is still present and merely
    // has no Desktop to offer. The live window is one that `Conditions` accepts when the left
    // screen has its Desktop.
    auto empty = left;
    empty.desktops.clear();
    EXPECT_FALSE(reading({window(Rect::make(1200, 100, 400, 300), {21})}, {empty, right})
                     .restorableWindow(saved()));
}

} // namespace
} // namespace wynfold
