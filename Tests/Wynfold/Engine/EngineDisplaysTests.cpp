// The engine reads screens, their Desktops and the Desktop-service session from the simulated
// desktop through the system bridge, and tells whether a Desktop still holds windows.
#include "Platform/Workspace/WindowManagerApp.h"
#include "Support/EngineWorld.h"
#include "Support/TwoScreens.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::simulated::SimulatedApp;
using platform::simulated::SimulatedDesktop;
using platform::simulated::SimulatedWindow;
using testing::builtInFrame;
using testing::EngineWorld;
using testing::externalFrame;

// Reduces a screen to its Desktop numbers, in the order the engine lists them, so that a gap or a
// wrong order shows in one comparison.
std::vector<std::int64_t> indexes(const Display& display) {
    std::vector<std::int64_t> result;
    for (const auto& desktop : display.desktops)
        result.push_back(desktop.index);
    return result;
}

TEST(EngineDisplays, ScreensWithTheirDesktopsInMissionControlOrder) {
    EngineWorld fixture;
    auto& world = fixture.world;
    const auto builtIn =
        world.screen("Built-in Display", builtInFrame, 2, platform::simulated::ScreenKind::builtIn);
    world.desktop.display(builtIn)->usableFrame = Rect::make(0, 25, 1440, 875);
    world.screen("Desk Monitor", externalFrame, 1);
    // Makes the second Desktop current, so that a result which simply marks the first one fails
    // below. desktopID counts screens from 0 and Desktops from 1.
    world.desktop.showSpace(world.desktopID(0, 2));
    auto& engine = fixture.startEngine();

    const auto screens = engine.displays();

    ASSERT_EQ(screens.size(), 2u);
    const Display& first = screens[0];
    EXPECT_EQ(first.id, *world.desktop.screens().displayUUID(builtIn));
    EXPECT_EQ(first.name, "Built-in Display");
    EXPECT_TRUE(first.isBuiltIn);
    EXPECT_EQ(first.frame, builtInFrame);
    EXPECT_EQ(first.usableFrame, Rect::make(0, 25, 1440, 875));
    ASSERT_EQ(first.desktops.size(), 2u);
    // The engine's index 2 is spaces[1] in the simulated desktop, since the engine counts from 1.
    // The UUID is compared too, as it comes from the same entry as the id.
    EXPECT_EQ(first.desktops[1], (Desktop{world.desktopID(0, 2), first.id, 2, true,
                                          world.desktop.display(builtIn)->spaces[1].uuid}));
    EXPECT_FALSE(first.desktops[0].isCurrent);
    EXPECT_FALSE(screens[1].isBuiltIn);
    EXPECT_EQ(first.sessionID, engine.desktopSessionID());

    // The inventory carries over the Desktops in the same order, along with their UUIDs and the
    // session they were read in.
    const auto inventory = first.inventory();
    EXPECT_EQ(inventory.desktops,
              (std::vector<std::uint64_t>{world.desktopID(0, 1), world.desktopID(0, 2)}));
    EXPECT_EQ(inventory.desktopUUIDs->size(), 2u);
    EXPECT_EQ(inventory.sessionID, first.sessionID);
}

TEST(EngineDisplays, AFullscreenSpaceLeavesNoGapInTheIndexes) {
    EngineWorld fixture;
    auto& world = fixture.world;
    const auto screen = world.screen("Built-in Display", builtInFrame, 1);
    // Added between the two ordinary Desktops, where counting it would number the second one 3.
    const auto fullscreen =
        world.desktop.addSpace(screen, platform::simulated::SpaceKind::fullscreen);
    const auto second = world.desktop.addSpace(screen);
    auto& engine = fixture.startEngine();

    const auto display = engine.displays().front();
    EXPECT_EQ(indexes(display), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(display.desktops[1].id, second);
    // Unlike displays(), this list keeps the fullscreen Space in its place, so a position in it is
    // not a Desktop index.
    EXPECT_EQ(engine.allSpaceIDs(display.id),
              (std::vector<std::uint64_t>{world.desktopID(0, 1), fullscreen, second}));
}

TEST(EngineDisplays, SharedDesktopsFallBackToTheFirstEntry) {
    EngineWorld fixture;
    auto& world = fixture.world;
    world.screen("Built-in Display", builtInFrame, 2);
    world.screen("Desk Monitor", externalFrame, 1);
    // With shared Desktops the external screen's own single Desktop no longer counts: both screens
    // report the two Desktops of the first layout entry.
    world.desktop.setScreensHaveSeparateSpaces(false);
    auto& engine = fixture.startEngine();

    const auto screens = engine.displays();
    ASSERT_EQ(screens.size(), 2u);
    for (const auto& display : screens) {
        ASSERT_EQ(display.desktops.size(), 2u) << display.name;
        EXPECT_EQ(display.desktops[0].id, world.desktopID(0, 1));
        // The ids are the same on both screens, but displayID is filled in per screen. Copying the
        // first entry unchanged would make the second screen's Desktops point to the first screen.
        EXPECT_EQ(display.desktops[0].displayID, display.id) << "each Desktop names its own screen";
    }
    EXPECT_EQ(engine.allSpaceIDs(screens[1].id).size(), 2u);
}

TEST(EngineDisplays, ScreensWithoutALayoutEntryOrCurrentSpace) {
    EngineWorld fixture;
    auto& world = fixture.world;
    world.screen("Built-in Display", builtInFrame, 2);
    const auto external = world.screen("Desk Monitor", externalFrame, 1);
    // The screen stays connected but has no entry of its own in the layout. It is still listed,
    // only without Desktops.
    world.desktop.display(external)->isInDesktopLayout = false;
    auto& engine = fixture.startEngine();

    auto screens = engine.displays();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_TRUE(screens[1].desktops.empty())
        << "separate Desktops: no fallback to another screen's";
    EXPECT_TRUE(engine.allSpaceIDs(screens[1].id).empty());

    world.desktop.display(1)->reportsCurrentSpace = false;
    screens = engine.displays();
    // When the platform does not say which Space is showing, no Desktop is marked as current, not
    // even the first.
    for (const auto& desktop : screens[0].desktops)
        EXPECT_FALSE(desktop.isCurrent);
}

TEST(EngineDisplays, SortedByLeftEdgeKeepingThePlatformsOrderOnOneEdge) {
    EngineWorld fixture;
    auto& world = fixture.world;
    // Below and Above share the left edge 0. Above has the smaller y, so sorting by y as well
    // would put it first. Keeping the order in which they were added gives Left at -1920, then
    // Below, then Above.
    world.screen("Below", Rect::make(0, 0, 1440, 900));
    world.screen("Above", Rect::make(0, -1080, 1920, 1080));
    world.screen("Left", Rect::make(-1920, 0, 1920, 1080));
    auto& engine = fixture.startEngine();

    std::vector<std::string> names;
    for (const auto& display : engine.displays())
        names.push_back(display.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Left", "Below", "Above"}));
}

TEST(EngineDisplays, SessionChangesWithTheDesktopServiceAndNeedsTheDock) {
    EngineWorld fixture;
    auto& world = fixture.world;
    world.screen("Built-in Display", builtInFrame);
    auto& engine = fixture.startEngine();

    const auto before = engine.desktopSessionID();
    ASSERT_TRUE(before);
    const auto dock = world.desktop.workspace().runningApplication(world.desktop.dockPID());
    // The session joins three parts with colons: the boot session, the Dock's process id and its
    // launch date. A restart of the computer or of the Dock therefore gives a new value.
    EXPECT_EQ(*before, *world.desktop.workspace().bootSessionID() + ":" +
                           std::to_string(dock->pid) + ":1778307200.0")
        << "the launch date in seconds since 1970, a whole number with .0";
    EXPECT_EQ(engine.desktopSessionID(), before);

    // Moves the clock before the restart so that the new launch date differs: 1778307200 + 1.25 =
    // 1778307201.25. The fraction also shows that dates are not cut to whole seconds.
    world.clock.advance(platform::seconds(1.25));
    world.desktop.restartDesktopService();
    const auto after = engine.desktopSessionID();
    ASSERT_TRUE(after);
    EXPECT_NE(after, before);
    // Only the end is compared, so the check does not depend on the process id after the restart.
    EXPECT_TRUE(after->ends_with(":1778307201.25"));

    // Without a running Dock there is no process id or launch date to build from, so the answer is
    // empty and not a partial id.
    world.desktop.quit(platform::dockBundleID);
    EXPECT_FALSE(engine.desktopSessionID());
}

TEST(EngineDisplays, NoBootSessionNoSession) {
    EngineWorld fixture;
    fixture.world.screen("Built-in Display", builtInFrame);
    fixture.world.desktop.setBootSessionID("x");
    EXPECT_FALSE(fixture.startEngine().desktopSessionID()) << "a boot id shorter than 2 is unknown";
}

// A Desktop on the built-in screen, about to be removed, with what a test puts on it.
struct OccupancyWorld : ::testing::Test {
    // The engine is not started here, so a test can place its windows first. `second` is the
    // Desktop whose occupancy is mostly asked about, and `third` serves as one that is kept.
    OccupancyWorld() {
        auto& world = fixture.world;
        world.screen("Built-in Display", builtInFrame, 3);
        second = world.desktopID(0, 2);
        third = world.desktopID(0, 3);
        world.app("org.example.Editor", "Editor");
    }

    // Gives the window the Dock's process id, so windows made here differ only in their layer.
    std::uint32_t systemWindow(std::int64_t layer) {
        return fixture.world.desktop.addWindow(SimulatedWindow{
            .pid = fixture.world.desktop.dockPID(), .layer = layer, .spaces = {second}});
    }

    // The window is created on Desktop 2 and its Spaces are then replaced, which lets one window
    // sit on several Desktops at once.
    std::uint32_t editorWindow(std::vector<std::uint64_t> spaces) {
        auto number = fixture.world.window("org.example.Editor", {.title = "doc", .desktop = 2});
        fixture.world.desktop.window(number)->spaces = std::move(spaces);
        return number;
    }

    EngineWorld fixture;
    std::uint64_t second = 0;
    std::uint64_t third = 0;
};

TEST_F(OccupancyWorld, OnlyTheDockWallpaperAndOwnOverlayMeansEmpty) {
    systemWindow(20);          // a window of the window-manager app
    systemWindow(-2147483624); // the wallpaper
    auto& desktop = fixture.world.desktop;
    // Carries the engine's own process id. That alone does not excuse it: the window must also be
    // among the ids given by the callback set below.
    const auto overlay = desktop.addWindow(SimulatedWindow{
        .pid = desktop.workspace().currentProcessID(), .layer = 25, .spaces = {second}});
    auto& engine = fixture.startEngine();
    engine.setPresentationWindowIDs([overlay] { return std::set<std::uint32_t>{overlay}; });

    EXPECT_EQ(engine.desktopOccupancy(second, {}), DesktopOccupancy::empty);

    // The window stays where it is and only the reported set changes, so the different answer
    // comes from the callback alone.
    engine.setPresentationWindowIDs([] { return std::set<std::uint32_t>{}; });
    EXPECT_EQ(engine.desktopOccupancy(second, {}), DesktopOccupancy::occupied)
        << "an own window that is not the overlay counts";
}

TEST_F(OccupancyWorld, UserWindowsOccupyUnlessAlsoOnAKeptDesktop) {
    editorWindow({second, third});
    auto& engine = fixture.startEngine();
    EXPECT_EQ(engine.desktopOccupancy(second, {}), DesktopOccupancy::occupied);
    // A window that is also on a kept Desktop survives the removal of `second`, so it does not
    // count as occupying it. With no kept Desktop named, the same window does.
    EXPECT_EQ(engine.desktopOccupancy(second, {third}), DesktopOccupancy::empty);
}

TEST_F(OccupancyWorld, AVanishedListEntryMakesItUnknownUnlessAnotherWindowOccupies) {
    const auto vanished = editorWindow({second});
    // The window is still on the Space, but the window list has no details for it. Whose it is
    // cannot be told, so neither empty nor occupied would be justified.
    fixture.world.desktop.window(vanished)->isInWindowList = false;
    auto& engine = fixture.startEngine();
    EXPECT_EQ(engine.desktopOccupancy(second, {}), DesktopOccupancy::unavailable);

    // One window that certainly occupies the Desktop settles the question, whatever the unknown
    // one may be.
    editorWindow({second});
    EXPECT_EQ(engine.desktopOccupancy(second, {}), DesktopOccupancy::occupied);
}

TEST_F(OccupancyWorld, FullscreenUnknownOrUntrustedGiveUnavailable) {
    const auto fullscreen =
        fixture.world.desktop.addSpace(1, platform::simulated::SpaceKind::fullscreen);
    auto& engine = fixture.startEngine();
    EXPECT_EQ(engine.desktopOccupancy(fullscreen, {}), DesktopOccupancy::unavailable);
    EXPECT_EQ(engine.desktopOccupancy(987654, {}), DesktopOccupancy::unavailable);
    // The same Desktop gives a definite answer while Accessibility is permitted, so the
    // unavailable that follows comes from the lost permission and not from the Desktop.
    EXPECT_EQ(engine.desktopOccupancy(third, {}), DesktopOccupancy::empty);
    fixture.world.desktop.setTrusted(false);
    EXPECT_EQ(engine.desktopOccupancy(third, {}), DesktopOccupancy::unavailable);
}

} // namespace
} // namespace wynfold
