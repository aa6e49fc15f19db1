// The move test on its own, over the window engine on the simulated desktop: a window goes to
// another Desktop and screen and is put back by the undo; a cancelled or failed move is rolled
// back; a window the engine cannot place moves nothing and keeps the earlier undo; and which
// window and destination may take part at all.
#include "Support/EngineWorld.h"
#include "Support/LeftAndRightScreens.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/MoveTest.h"
#include "Wynfold/Model/MoveTestHost.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldSystem/WindowSpaceMove.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

// Drives a real move test over the engine and a simulated desktop whose clock moves only when a
// test advances it. A move or undo starts at once but finishes on that clock, so tests start it,
// run until the status is idle, and then compare the simulated window with the log, the status and
// the undo snapshot. The move test decides from the picture, which is read again at the end of
// each operation; a change made to the simulated desktop in between is therefore seen by the
// engine first. The later tests of the choice replace that picture with fixed screens and windows
// and start no move.
constexpr const char* editorID = "org.example.Editor";

struct LoggedEntry {
    std::string title;
    std::string detail;
    bool succeeded = false;
};

// "Built-in Display" with two Desktops and "External" to its right with one; the Editor's
// "Notes" window on the first Desktop of the built-in screen, chosen for the move.
struct MoveTestWorld : ::testing::Test {
    // Declared first because `status` is built from its clock, and so destroyed last, after the
    // members that use it.
    testing::EngineWorld fixture;
    DesktopPicture picture;
    TaskSlot operation;
    WorkStatus status{fixture.world.clock};
    // Counts the `operationEnded` signals, so a test can tell an operation that ended from one
    // that never started.
    int finished = 0;
    struct AccessCheckingHost final : MoveTestHost {
        MoveTestWorld& world;
        explicit AccessCheckingHost(MoveTestWorld& world)
            : world(world) {}
        // Copies only the simulated permission into the picture. Windows and screens are not read
        // again here, so the picture may still differ from the desktop when a move begins.
        void checkWindowAccess() override {
            world.picture.readWindowAccess(
                world.fixture.world.desktop.accessibility().isProcessTrusted());
        }
    } host{*this};
    // Declared after the picture, slot, status and host it is given, so it is destroyed before
    // them.
    std::unique_ptr<MoveTest> moveTest;
    std::uint32_t notes = 0;
    const Rect home = Rect::make(50, 60, 800, 600);

    void SetUp() override {
        auto& world = fixture.world;
        world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                     platform::simulated::ScreenKind::builtIn);
        world.screen("External", Rect::make(1440, 0, 1920, 1080));
        world.app(editorID, "Editor");
        notes = world.window(editorID, {.title = "Notes", .frame = home});
        auto& engine = fixture.startEngine();
        // Needs the engine started above, since the services refer to it.
        moveTest = std::make_unique<MoveTest>(MoveTest::Services{.engine = engine,
                                                                 .picture = picture,
                                                                 .operation = operation,
                                                                 .status = status,
                                                                 .host = host});
        // The picture is read again after each move or undo, so the next one is judged by where
        // the window has gone. The connection lasts only as long as this `moveTest` object.
        QObject::connect(moveTest.get(), &MoveTest::operationEnded, [this] {
            ++finished;
            readPicture();
        });
        // The first reading must come before `settle`, which takes its windows and displays from
        // the picture; afterwards "Notes" is the selected window.
        readPicture();
        moveTest->settle(picture.windows(), picture.displays(), "");
    }

    // The activity log as the move test wrote it, newest first.
    std::vector<LoggedEntry> log() const {
        std::vector<LoggedEntry> entries;
        // An entry without an outcome counts as not succeeded.
        for (const auto& entry : status.activity())
            entries.push_back({entry.title, entry.detail, entry.succeeded.value_or(false)});
        return entries;
    }

    // What a refresh of the app reads of the desktop.
    void readPicture() {
        auto& engine = *fixture.engine;
        picture.readWindowAccess(fixture.world.desktop.accessibility().isProcessTrusted());
        picture.readScreens(
            {.displays = engine.displays(), .desktopMovement = WSMoveBridgedIsAvailable()});
        // If the inventory fails, the picture is given an empty list instead of keeping the
        // previous windows.
        auto windows = engine.windowInventory({.includeAccessibilityDetails = true});
        picture.readWindows({.windows = windows ? std::move(*windows) : std::vector<AppWindow>()});
    }

    // Looks the window up anew on each call, so it is for use only while the window is open.
    platform::simulated::SimulatedWindow& window() { return *fixture.world.desktop.window(notes); }

    void runUntilIdle() {
        // Stops as soon as the work ends, or after 30 simulated seconds. The ASSERT below leaves
        // only this helper: the test is marked as failed, but its remaining lines still run.
        fixture.world.clock.runUntil([&] { return !status.isBusy(); }, platform::seconds(30));
        ASSERT_FALSE(status.isBusy());
    }

    std::vector<std::string> titles() const {
        std::vector<std::string> result;
        for (const auto& entry : log())
            result.push_back(entry.title);
        return result;
    }
};

TEST_F(MoveTestWorld, AWindowGoesToAnotherScreensDesktopAndTheUndoBringsItBack) {
    // Screens count from 0 and Desktops from 1, so (1, 1) is the only Desktop of "External", and
    // (0, 2) is the second on the built-in screen.
    const auto external = fixture.world.desktopID(1, 1);
    ASSERT_EQ(moveTest->selectedWindowID(), notes);
    moveTest->setDestinationID(external);
    ASSERT_TRUE(moveTest->canRun());

    moveTest->moveSelected();
    runUntilIdle();

    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{external});
    EXPECT_EQ(moveTest->completedMoves(), 1);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log().front().title, "Editor → Desktop 1");
    EXPECT_EQ(log().front().detail, "Verified External · Desktop 1.");
    EXPECT_TRUE(log().front().succeeded);
    EXPECT_EQ(status.lastStatus(), "Window moved. Undo is available.");
    // The snapshot describes the place before the move: the first Desktop and the home frame, not
    // where the window is now.
    ASSERT_TRUE(moveTest->undoSnapshot());
    EXPECT_EQ(moveTest->undoSnapshot()->desktop.id, fixture.world.desktopID(0, 1));
    EXPECT_EQ(moveTest->undoSnapshot()->window.frame, home);
    EXPECT_EQ(finished, 1);

    moveTest->undo();
    runUntilIdle();

    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(window().frame, home);
    EXPECT_FALSE(moveTest->undoSnapshot());
    EXPECT_EQ(log().front().title, "Move undone");
    EXPECT_EQ(log().front().detail, "Original location verified.");
    EXPECT_EQ(status.lastStatus(), "Back where you started.");
    EXPECT_FALSE(status.lastError());
    // The undo ends with the same signal as the move, which brings the count from 1 to 2.
    EXPECT_EQ(finished, 2);

    moveTest->undo();
    EXPECT_FALSE(status.isBusy()) << "nothing is left to undo";
}

TEST_F(MoveTestWorld, CancellingAMoveRollsItBackToTheEnd) {
    // The app keeps its window where it is, so the move has put it on the other screen's
    // Desktop and is still waiting for it to arrive there when Escape comes.
    window().ignoresPositionChanges = true;
    moveTest->setDestinationID(fixture.world.desktopID(1, 1));
    moveTest->moveSelected();
    // Half a second is enough for the change of Desktop but not for the move to end; the two
    // assertions below confirm this before the cancel.
    fixture.world.clock.advance(platform::seconds(0.5));
    ASSERT_TRUE(status.isBusy());
    ASSERT_EQ(window().spaces, std::vector<std::uint64_t>{fixture.world.desktopID(1, 1)});

    // Cancels through the slot shared with the move test. The status stays busy while the window
    // is returned, so running until idle covers the rollback too.
    operation.cancel();
    runUntilIdle();

    EXPECT_EQ(status.lastError(), "Move cancelled.");
    // Newest first: the cancelled move was logged before its rollback, so it is entry 1 and the
    // rollback is entry 0.
    EXPECT_EQ(titles(),
              (std::vector<std::string>{"Original location restored", "Move incomplete"}));
    EXPECT_EQ(log()[1].detail, "Move cancelled.");
    EXPECT_FALSE(log()[1].succeeded);
    EXPECT_EQ(log()[0].detail, "The interrupted move was rolled back.");
    EXPECT_EQ(status.lastStatus(), "Check the activity log.");
    EXPECT_FALSE(moveTest->undoSnapshot());
    EXPECT_EQ(moveTest->completedMoves(), 0);
    // Lets five more seconds pass to show that no delayed step of the cancelled move shifts the
    // window again.
    fixture.world.clock.advance(platform::seconds(5));
    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(window().frame, home);
}

TEST_F(MoveTestWorld, AFailedReturnKeepsTheSnapshotForTheUndo) {
    // The window stays on its Desktop, so the move is still waiting when the window is closed;
    // after that neither the move nor the return can succeed.
    window().ignoresSpaceMoves = true;
    moveTest->setDestinationID(fixture.world.desktopID(0, 2));
    moveTest->moveSelected();
    fixture.world.clock.advance(platform::seconds(0.5));
    fixture.world.desktop.closeWindow(notes);
    runUntilIdle();

    ASSERT_EQ(titles(), (std::vector<std::string>{"Return needs attention", "Move incomplete"}));
    EXPECT_FALSE(log()[0].succeeded);
    EXPECT_FALSE(log()[0].detail.empty());
    // The error shown is that of the move itself, not that of the return that failed after it.
    EXPECT_EQ(status.lastError(), log()[1].detail);
    EXPECT_EQ(status.lastStatus(), "Check the activity log.");
    ASSERT_TRUE(moveTest->undoSnapshot()) << "the undo may try again";
    EXPECT_EQ(moveTest->undoSnapshot()->window.id, notes);
}

TEST_F(MoveTestWorld, AWindowTheEngineCannotPlaceMovesNothingAndKeepsTheEarlierUndo) {
    // A first, successful move provides the undo snapshot that the refused one must leave alone.
    moveTest->setDestinationID(fixture.world.desktopID(0, 2));
    moveTest->moveSelected();
    runUntilIdle();
    const auto earlier = moveTest->undoSnapshot();
    ASSERT_TRUE(earlier);
    const auto movesBefore = fixture.world.desktop.spaceMoves().size();
    // The picture still shows the window on one Desktop; the engine reads it on two.
    moveTest->setDestinationID(fixture.world.desktopID(0, 1));
    // Changes only the simulated desktop. The picture still has the window on Desktop 2 alone, so
    // the move to Desktop 1 may start, and the refusal comes from the engine.
    window().spaces = {fixture.world.desktopID(0, 1), fixture.world.desktopID(0, 2)};

    moveTest->moveSelected();
    runUntilIdle();

    EXPECT_EQ(status.lastError(), "Choose a regular window on a single Desktop. Fullscreen and "
                                  "all-Desktop windows are excluded.");
    EXPECT_EQ(log().front().title, "Move incomplete");
    EXPECT_EQ(log().front().detail, *status.lastError());
    // One entry from the first move and one from the refusal; no entry for a rollback, as nothing
    // had moved.
    EXPECT_EQ(log().size(), 2u);
    EXPECT_EQ(status.lastStatus(), "Check the activity log.");
    EXPECT_EQ(moveTest->undoSnapshot(), earlier);
    // No further request to change Desktop was made, not even one that was reversed later.
    EXPECT_EQ(fixture.world.desktop.spaceMoves().size(), movesBefore);
}

TEST_F(MoveTestWorld, NothingStartsWhileTheTestCannotRun) {
    moveTest->setDestinationID(fixture.world.desktopID(0, 1));
    moveTest->moveSelected();
    EXPECT_FALSE(status.isBusy()) << "the window is already on the destination";

    moveTest->setDestinationID(fixture.world.desktopID(0, 2));
    // The picture still grants access at this point. `moveSelected` has the host read it again
    // before starting, which is why `hasAccessibility` is false below.
    fixture.world.desktop.setTrusted(false);
    moveTest->moveSelected();
    EXPECT_FALSE(status.isBusy()) << "the access is asked first";
    EXPECT_FALSE(picture.hasAccessibility());
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(finished, 0);
}

TEST_F(MoveTestWorld, ARestoreLeavesNothingToUndo) {
    moveTest->setDestinationID(fixture.world.desktopID(0, 2));
    moveTest->moveSelected();
    runUntilIdle();
    ASSERT_TRUE(moveTest->undoSnapshot());

    // Drops the snapshot without moving anything, so the undo that follows does not start and the
    // window stays on Desktop 2.
    moveTest->forgetLastMove();
    moveTest->undo();

    EXPECT_FALSE(moveTest->undoSnapshot());
    EXPECT_FALSE(status.isBusy());
    EXPECT_EQ(window().spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 2)});
}

// The choice of window and destination on a picture of two screens set by the test: "Left" with
// Desktops 11 and 12, "Right" with Desktop 21.
struct MoveChoice : MoveTestWorld {
    void SetUp() override {
        MoveTestWorld::SetUp();
        // A fresh move test has none of the selection made by `settle` in the base SetUp.
        // Replacing the old one also ends its `operationEnded` connection, so no new reading
        // overwrites the picture set below.
        moveTest = std::make_unique<MoveTest>(MoveTest::Services{.engine = *fixture.engine,
                                                                 .picture = picture,
                                                                 .operation = operation,
                                                                 .status = status,
                                                                 .host = host});
        picture.readScreens({.displays = testing::leftAndRightScreens(), .desktopMovement = true});
        picture.readWindowAccess(true);
    }

    // Desktop movement as a new reading of the same screens finds it.
    void readDesktopMovement(bool available) {
        // Hands the picture its own screens back, so that nothing but the movement flag changes.
        picture.readScreens({.displays = picture.displays(), .desktopMovement = available});
    }

    static AppWindow window(std::uint32_t id, std::vector<std::uint64_t> spaces) {
        return AppWindow{
            .id = id, .pid = 40, .bundleID = "a", .appName = "A", .spaces = std::move(spaces)};
    }
};

TEST_F(MoveChoice, SelectingKeepsTheDestinationUsable) {
    const auto onFirst = window(1, {11});
    const auto nowhere = window(2, {});
    const auto onTwo = window(3, {12, 21});
    picture.readWindows({.windows = {onFirst, nowhere, onTwo}});

    moveTest->select(nowhere, picture.displays());
    EXPECT_EQ(moveTest->selectedWindowID(), 2u);
    EXPECT_EQ(moveTest->destinationID(), 11u) << "no destination yet: the very first Desktop";
    EXPECT_FALSE(moveTest->canRun()) << "a window on no Desktop cannot be moved";

    moveTest->select(onFirst, picture.displays());
    // The destination was 11, the only Desktop of this window, so it moves on to 12.
    EXPECT_EQ(moveTest->destinationID(), 12u) << "its own Desktop gives way to the next";
    EXPECT_TRUE(moveTest->canRun());

    moveTest->setDestinationID(21);
    moveTest->select(onFirst, picture.displays());
    EXPECT_EQ(moveTest->destinationID(), 21u) << "another Desktop stays";

    moveTest->select(onTwo, picture.displays());
    // The window is on 21 as well, yet the destination stays; it is the window's second Desktop
    // that rules out the move.
    EXPECT_EQ(moveTest->destinationID(), 21u);
    EXPECT_FALSE(moveTest->canRun()) << "a window on two Desktops cannot be moved";
}

TEST_F(MoveChoice, OneDesktopOnOneScreenLeavesNowhereToMoveTo) {
    picture.readScreens(
        {.displays = {Display{
             .id = "ONLY", .name = "Only", .desktops = {Desktop{.id = 11, .displayID = "ONLY"}}}},
         .desktopMovement = true});
    const auto only = window(1, {11});
    picture.readWindows({.windows = {only}});
    // Starts from the window's own Desktop. With no other to give way to, selecting the window
    // clears the destination.
    moveTest->setDestinationID(11);
    moveTest->select(only, picture.displays());
    EXPECT_FALSE(moveTest->destinationID());
    EXPECT_FALSE(moveTest->canRun());
}

TEST_F(MoveChoice, TheMoveNeedsQuietAccessDesktopMovementAndAListedWindowAndDesktop) {
    struct Case {
        const char* what;
        std::function<void(MoveChoice&)> change;
    };
    // Each case spoils one condition and leaves the others met, so a refusal can come only from
    // the condition it names.
    const Case cases[] = {
        {"busy", [](MoveChoice& world) { world.status.beginWork(); }},
        {"no window access", [](MoveChoice& world) { world.picture.readWindowAccess(false); }},
        {"no Desktop movement", [](MoveChoice& world) { world.readDesktopMovement(false); }},
        {"a destination no screen has",
         [](MoveChoice& world) { world.moveTest->setDestinationID(77); }},
        {"a window the last refresh no longer lists",
         [](MoveChoice& world) { world.picture.readWindows({}); }},
    };
    picture.readWindows({.windows = {window(1, {11})}});
    moveTest->select(picture.windows().front(), picture.displays());
    // Differs from a window on no Desktop, which is given the very first one; here the destination
    // stays empty until a test sets it.
    EXPECT_FALSE(moveTest->destinationID()) << "a window on a Desktop picks none of its own";

    for (const auto& [what, change] : cases) {
        // Every round first undoes what the previous case changed: work, access, movement, windows
        // and destination. Otherwise the "busy" case would make all later ones refuse.
        status.endWork();
        picture.readWindowAccess(true);
        readDesktopMovement(true);
        picture.readWindows({.windows = {window(1, {11})}});
        moveTest->select(picture.windows().front(), picture.displays());
        moveTest->setDestinationID(12);
        // Shows that the move could run just before the change; without this, the refusal below
        // could have another cause.
        ASSERT_TRUE(moveTest->canRun()) << what;

        change(*this);

        EXPECT_FALSE(moveTest->canRun()) << what;
    }
}

} // namespace
} // namespace wynfold
