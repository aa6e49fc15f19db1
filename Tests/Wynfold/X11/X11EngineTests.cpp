// The window engine and the workspace overview's driver on a real X server, checked by wmctrl,
// xdotool, xrandr and xprop: screens and Desktops, the window inventory, restoring saved frames
// across monitors and Desktops, a window that sizes in character steps, and adding, visiting
// and removing Desktops.
#include "Platform/X11/ProcessFacts.h"
#include "Wynfold/MissionControl/DesktopCreator.h"
#include "X11EngineWorld.h"

#include <QCoreApplication>
#include <gmock/gmock.h>

namespace wynfold::testing {
namespace {

using ::testing::ElementsAre;

// Within `tolerance` on every edge.
::testing::AssertionResult near(std::optional<Rect> actual, Rect expected, double tolerance) {
    if (!actual)
        return ::testing::AssertionFailure() << "no frame";
    // Position and size are compared, not the right and bottom edges themselves, so with a
    // tolerance of 4 a window shifted by 4 and wider by 4 still passes with its right edge 8 away.
    const bool close = std::abs(actual->minX() - expected.minX()) <= tolerance &&
                       std::abs(actual->minY() - expected.minY()) <= tolerance &&
                       std::abs(actual->width() - expected.width()) <= tolerance &&
                       std::abs(actual->height() - expected.height()) <= tolerance;
    if (close)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual->minX() << ", " << actual->minY() << ", " << actual->width() << " × "
           << actual->height() << ") is not within " << tolerance << " of (" << expected.minX()
           << ", " << expected.minY() << ", " << expected.width() << " × " << expected.height()
           << ")";
}

struct X11Engine : X11EngineWorld {
    // The defaults of `startSession` apply here: two monitors, with openbox as the window manager.
    void SetUp() override { startSession(); }

    // The Desktop with this 1-based index on the screen at this position in `displays()`.
    Desktop desktop(std::size_t screen, int index) {
        const auto screens = engine->displays();
        // Index 3 reads element 2, the Desktop that wmctrl numbers as workspace 2. An index of 0
        // wraps to a huge unsigned value, so `at` throws instead of reading outside the list.
        return screens.at(screen).desktops.at(static_cast<std::size_t>(index - 1));
    }

    // Restores the window to the Desktop at `frame` and answers the engine's confirmation.
    TaskOutcome<std::string> restore(std::uint32_t id, Desktop destination, Rect frame) {
        const auto window = inventoried(id);
        EXPECT_TRUE(window);
        // The size goes in before the origin. An error from the engine stays in the outcome, so a
        // caller has to call `rethrow` or ask `threw` to learn of it.
        return runOnEventLoop(engine->restoreWindow(engine->snapshot(*window), destination,
                                                    frame.size, frame.origin, {}));
    }
};

TEST_F(X11Engine, DisplaysAreTheMonitorsWithTheirWorkspacesAsDesktops) {
    // The panel reserves 40 pixels along the bottom of columns 0 to 1279, which is the left
    // monitor alone: its usable height becomes 1024 - 40 = 984, while the right monitor keeps its
    // whole frame.
    ASSERT_TRUE(
        session->openClient({"--type", "dock", "--title", "Panel", "--geometry", "1280x40+0+984",
                             "--strut-bottom", "40", "--strut-span", "0,1279"}));
    // The reserved strip takes effect some time after the panel opens, so the displays are
    // compared only once the engine reports the smaller height.
    ASSERT_TRUE(X11Session::waitUntil(
        [&] { return engine->displays().front().usableFrame.height() == 984; }));

    const auto screens = engine->displays();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].name, "Left");
    EXPECT_EQ(screens[0].frame, Rect::make(0, 0, 1280, 1024));
    EXPECT_EQ(screens[0].usableFrame, Rect::make(0, 0, 1280, 984));
    EXPECT_EQ(screens[1].name, "Right");
    EXPECT_EQ(screens[1].frame, Rect::make(1280, 0, 1024, 768));
    EXPECT_EQ(screens[1].usableFrame, screens[1].frame);
    for (const auto& screen : screens) {
        ASSERT_EQ(screen.desktops.size(), 4u);
        EXPECT_TRUE(screen.desktops[0].isCurrent);
        EXPECT_EQ(screen.desktops[3].index, 4);
        EXPECT_EQ(screen.sessionID, engine->desktopSessionID());
    }
    EXPECT_TRUE(engine->desktopSessionID());
    // Both Desktops stand for the same workspace, but a Desktop belongs to one monitor, so their
    // ids must differ.
    EXPECT_NE(screens[0].desktops[0].id, screens[1].desktops[0].id);

    // Another run of the app knows the monitors by the same ids.
    auto again = connect();
    // The system bridge is pointed at the second connection while the second engine reads the
    // displays through it.
    WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, again.get());
    WindowEngine second(*again, defaults);
    const auto reread = second.displays();
    ASSERT_EQ(reread.size(), 2u);
    EXPECT_EQ(reread[0].id, screens[0].id);
    EXPECT_EQ(reread[1].id, screens[1].id);
    // `again` is destroyed when this test body ends, so the bridge goes back to the backend that
    // the fixture keeps.
    WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, backend.get());
}

TEST_F(X11Engine, TheInventoryListsTestWindowsAsWmctrlShowsThem) {
    // Notes opens on the left monitor. Sketch starts at x 1400, past the left monitor's 1280
    // columns, and its `--desktop 2` counts from zero, so it belongs to the right monitor's third
    // Desktop.
    const auto client = session->openClient(
        {"--title", "Notes", "--role", "notes-main", "--geometry", "500x400+100+120", "--window",
         "--title", "Sketch", "--geometry", "420x300+1400+200", "--desktop", "2"});
    ASSERT_TRUE(client);
    const auto logo = session->openProgram({"xlogo", "-geometry", "200x150+300+600"}, "XLogo");
    ASSERT_TRUE(logo);
    const auto screens = engine->displays();

    for (const auto id : {client->windows[0], client->windows[1], *logo}) {
        SCOPED_TRACE(id);
        const auto window = inventoried(id);
        ASSERT_TRUE(window);
        const auto observed = session->window(id);
        ASSERT_TRUE(observed);
        EXPECT_TRUE(near(window->frame, *observedFrame(id), 1));
        // wmctrl shows pid 0 for a window that names no process, as with xlogo, and then there is
        // nothing to compare.
        if (observed->pid != 0) {
            EXPECT_EQ(window->pid, observed->pid);
        }
        // The window's one Desktop is wmctrl's workspace on the monitor holding its centre.
        ASSERT_EQ(window->spaces.size(), 1u);
        // For Sketch the centre is 1400 + 420 / 2 = 1610, so the right monitor's Desktops are
        // used, and workspace 2 picks the third of them.
        const auto& screen = window->frame.center().x < 1280 ? screens[0] : screens[1];
        EXPECT_EQ(window->spaces[0],
                  screen.desktops.at(static_cast<std::size_t>(observed->workspace)).id);
    }
    const auto notes = *inventoried(client->windows[0]);
    EXPECT_EQ(notes.pid, client->pid);
    EXPECT_EQ(notes.bundleID, "wynfold-test-client");
    EXPECT_EQ(notes.appName, "Wynfold Test Client");
    EXPECT_EQ(notes.title, "Notes");
    EXPECT_EQ(notes.identity->accessibilityIdentifier, "notes-main");
    EXPECT_FALSE(notes.identity->document);
    // No desktop entry matches xlogo, so its window class serves as the id, where the test client
    // above gets the name of its entry.
    EXPECT_EQ(inventoried(*logo)->bundleID, "XLogo");
    EXPECT_TRUE(engine->lastDetailedInventory().available);
    EXPECT_TRUE(engine->lastDetailedInventory().unavailableApps.empty());
}

TEST_F(X11Engine, RestoringPutsWindowsOnWorkspaceThreeOfTheRightMonitorAtTheirFrames) {
    const auto client = session->openClient({"--title", "Report", "--geometry", "700x500+100+120"});
    ASSERT_TRUE(client);
    const auto report = client->windows[0];
    const auto logo = session->openProgram({"xlogo", "-geometry", "300x250+200+500"}, "XLogo");
    ASSERT_TRUE(logo);
    const auto third = desktop(1, 3);
    // Besides checking that both windows are listed, this makes the engine look at their processes
    // before the count of /proc reads is taken below.
    ASSERT_TRUE(inventoried(report) && inventoried(*logo));
    // The first look at a Desktop's windows reads the X server's process as well.
    EXPECT_EQ(engine->desktopOccupancy(desktop(0, 1).id, {}), DesktopOccupancy::occupied);
    // The baseline has to come after the inventory and the occupancy check. Taken earlier, it
    // would leave their first reads in the difference and the comparison at the end would fail.
    const auto procReads = platform::x11::processFileReads();

    const Rect reportFrame = Rect::make(1400, 60, 600, 450);
    const auto restored = restore(report, third, reportFrame);
    // Rethrowing first makes a failed restore show its own error before the value is looked at.
    restored.rethrow();
    EXPECT_EQ(restored.value, "Verified Right · Desktop 3, window position, and size.");
    // wmctrl counts workspaces from zero, so Desktop 3 is workspace 2.
    EXPECT_EQ(session->window(report)->workspace, 2);
    EXPECT_TRUE(near(observedFrame(report), reportFrame, 4));

    const Rect logoFrame = Rect::make(1700, 400, 280, 220);
    restore(*logo, third, logoFrame).rethrow();
    EXPECT_EQ(session->window(*logo)->workspace, 2);
    EXPECT_TRUE(near(observedFrame(*logo), logoFrame, 4));
    EXPECT_EQ(session->workspaceState().second, 0) << "the Desktop the user is on stays";
    EXPECT_EQ(engine->desktopOccupancy(third.id, {}), DesktopOccupancy::occupied);
    EXPECT_EQ(platform::x11::processFileReads(), procReads)
        << "the apps were known: the restores' checks and waits read nothing under /proc";
}

TEST_F(X11Engine, AnXtermGetsItsPositionAndIsReportedAsConstrainedInSize) {
    const auto terminal = session->openProgram({"xterm", "-geometry", "80x24+100+100"}, "XTerm");
    ASSERT_TRUE(terminal);
    const auto before = observedFrame(*terminal);
    ASSERT_TRUE(before);
    // Larger than now, so nothing is shrunk on the way; 10 pixels off a whole line of text.
    const Rect wanted = Rect::make(300, 200, 702, 507);

    const auto outcome = restore(*terminal, desktop(0, 1), wanted);
    // A window that keeps a size of its own ends the restore with an error, even though its
    // position was applied, as the checks below show.
    ASSERT_TRUE(threw<WynfoldError>(outcome));
    try {
        outcome.rethrow();
    } catch (const WynfoldError& error) {
        EXPECT_EQ(error.kind(), WynfoldError::Kind::message);
        EXPECT_EQ(error.description(), "This app limits its window to a different size. Adjust "
                                       "the window, then update the setup.");
    }
    const auto landed = observedFrame(*terminal);
    ASSERT_TRUE(landed);
    EXPECT_NEAR(landed->minX(), 300, 4);
    EXPECT_NEAR(landed->minY(), 200, 4);
    EXPECT_NEAR(landed->width(), 702, 6) << "whole characters across";
    // xterm sizes itself in whole character cells. The wanted height falls between two lines of
    // text, so the window must end more than 4 pixels away from it, outside the tolerance that the
    // other restores are held to.
    EXPECT_GT(std::abs(landed->height() - 507), 4) << "and whole lines down";
}

TEST_F(X11Engine, CreatingADesktopOnOneMonitorAddsAWorkspaceToEveryMonitor) {
    const auto screens = engine->displays();
    DesktopCreator creator(*engine);
    const auto created = runOnEventLoop(creator.create(screens[0].id, {}));
    ASSERT_TRUE(created.value) << "the other monitor gaining the same workspace is expected";
    EXPECT_EQ(created.value->index, 5);
    EXPECT_EQ(session->workspaceState().first, 5) << "one more workspace, shared by both monitors";
    EXPECT_EQ(engine->displays()[1].desktops.size(), 5u);
    // The outer optional says that the task ended with a value, the inner one that this value
    // holds no string. Comparing with a plain `nullopt` would instead match a task that gave no
    // value.
    EXPECT_EQ(runOnEventLoop(creator.finish()).value,
              std::optional<std::optional<std::string>>(std::optional<std::string>{}));
    EXPECT_FALSE(backend->isMissionControlShowing());
}

struct X11EngineOneMonitor : X11Engine {
    // This replaces the two-monitor `SetUp` without calling it, so one session is started per
    // test.
    void SetUp() override { startSession(X11Session::Monitors::one); }
};

TEST_F(X11EngineOneMonitor, DesktopCreatorAddsVisitsAndRemovesDesktops) {
    const auto client = session->openClient(
        {"--title", "Later", "--geometry", "400x300+100+100", "--desktop", "2"});
    ASSERT_TRUE(client);
    const auto later = client->windows[0];
    const auto screen = engine->displays().at(0);
    const auto before = screen.desktops;
    ASSERT_EQ(before.size(), 4u);
    ASSERT_THAT(engine->membership(later), ElementsAre(before[2].id));
    DesktopCreator creator(*engine);

    const auto created = runOnEventLoop(creator.create(screen.id, {}));
    created.rethrow();
    EXPECT_EQ(created.value->index, 5);
    EXPECT_EQ(session->workspaceState().first, 5);

    runOnEventLoop(creator.visit(created.value->id, screen.id, {})).rethrow();
    // The new Desktop has index 5, which is workspace 4 when counted from zero.
    EXPECT_EQ(session->workspaceState().second, 4);
    EXPECT_FALSE(backend->isMissionControlShowing());

    // The second Desktop is empty: it goes, and the window on the third stays with its Desktop.
    const std::set<std::uint64_t> keeping{before[0].id, before[2].id, before[3].id,
                                          created.value->id};
    // `keeping` names the four other Desktops and leaves out `before[1]`, the one to be removed.
    const auto removed = runOnEventLoop(
        creator.removeEmpty(before[1].id, screen.id, keeping, creator.inventory(), {}));
    removed.rethrow();
    EXPECT_EQ(removed.value, DesktopOccupancy::empty);
    EXPECT_EQ(session->workspaceState().first, 4);
    // Removing workspace 1 moves the later ones down by one, so the window goes from workspace 2
    // to 1. The wait allows for the window manager renumbering them a moment later.
    EXPECT_TRUE(X11Session::waitUntil([&] { return session->window(later)->workspace == 1; }));
    // The Desktop keeps its id although its number changed, so the id read before the removal
    // still finds it.
    EXPECT_THAT(engine->membership(later), ElementsAre(before[2].id));

    // The window's Desktop is occupied: nothing is removed.
    const auto occupied = runOnEventLoop(creator.removeEmpty(
        before[2].id, screen.id, {before[0].id, before[3].id, created.value->id},
        creator.inventory(), {}));
    // Finding the Desktop occupied is an answer and not an error, so this does not throw, and the
    // reason for keeping the Desktop is in the value.
    occupied.rethrow();
    EXPECT_EQ(occupied.value, DesktopOccupancy::occupied);
    EXPECT_EQ(session->workspaceState().first, 4);
    EXPECT_EQ(runOnEventLoop(creator.finish()).value->has_value(), false);
    EXPECT_FALSE(backend->isMissionControlShowing());
}

} // namespace
} // namespace wynfold::testing

int main(int argc, char** argv) {
    // `runOnEventLoop` uses a `QEventLoop` and a `QTimer`, which need an application object, so it
    // is created before any test runs and lives until the last one has ended.
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
