// Moving, sizing and restoring windows on the simulated desktop: each change is confirmed by the
// window server, refusals come before anything is written, and waits run on the virtual clock.
#include "Platform/Workspace/WindowManagerApp.h"
#include "Support/EngineWorld.h"
#include "Support/RunTask.h"
#include "Support/TwoScreens.h"
#include "Wynfold/Engine/WaitUntil.h"
#include "WynfoldCore/Engine/ScreenHolding.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::Duration;
using platform::Instant;
using platform::seconds;
using platform::simulated::SimulatedWindow;
using testing::builtInFrame;
using testing::externalFrame;
using testing::runToEnd;
using testing::TaskOutcome;

// The failure a task ended with, as (kind, text); fails the test when it did not fail so.
std::pair<WynfoldError::Kind, std::string> failureOf(const auto& outcome) {
    // A failed task rethrows its stored error here, so control goes on past the try block only
    // when nothing was thrown or a foreign exception was caught.
    try {
        outcome.rethrow();
    } catch (const WynfoldError& error) {
        return {error.kind(), error.description()};
    } catch (const std::exception& error) {
        ADD_FAILURE() << "not a WynfoldError: " << error.what();
    }
    ADD_FAILURE() << "the task did not fail";
    // An empty text and a plain kind let the caller's comparison go on and fail on its own,
    // instead of ending the test run.
    return {WynfoldError::Kind::message, ""};
}

// The table fixes how waitUntil counts and times its evaluations. With a step of 0.025 s, a limit
// of 0.1 s gives evaluations at 0, 0.025, 0.05, 0.075 and 0.1 s, which is the 5 expected when the
// condition does not hold. With a limit of 0 there is still one evaluation, so a condition that is
// already true can succeed without any waiting.
TEST(WaitUntil, StabilityLimitsAndEvaluations) {
    platform::VirtualClock clock;
    struct Case {
        const char* name;
        Duration limit;
        Duration stableFor;
        // Must not be empty, because the last index is computed as size() - 1, which would wrap
        // around for an empty list.
        std::vector<bool> answers; // by evaluation, the last repeats
        bool expected;
        int evaluations;
        // Virtual time, compared exactly. In the restart case the answers are true at 0, false at
        // 0.025 and true from 0.05 s on, so the stable 0.05 s are counted from 0.05 and end at 0.1
        // s, after 5 evaluations.
        Duration elapsed;
    };
    const Case cases[] = {
        {"stable 0 holds at the first evaluation",
         seconds(1),
         Duration{0},
         {true},
         true,
         1,
         Duration{0}},
        {"limit 0 evaluates exactly once",
         Duration{0},
         Duration{0},
         {false},
         false,
         1,
         Duration{0}},
        {"stability restarts after a break",
         seconds(1),
         seconds(0.05),
         {true, false, true},
         true,
         5,
         seconds(0.1)},
        {"never holding runs to the limit",
         seconds(0.1),
         Duration{0},
         {false},
         false,
         5,
         seconds(0.1)},
    };
    for (const auto& c : cases) {
        int evaluations = 0;
        // The cases share one clock that keeps running, so elapsed time is measured from here and
        // not from zero.
        const auto start = clock.now();
        auto condition = [&] {
            // The index is taken before the count goes up, so the first evaluation reads answer 0.
            // Once the list is used up, the index stays on its last entry.
            const auto index =
                std::min<std::size_t>(static_cast<std::size_t>(evaluations), c.answers.size() - 1);
            ++evaluations;
            // Indexing a const vector<bool> need not give a plain bool, depending on the library;
            // the cast fixes the return type of the lambda to bool.
            return static_cast<bool>(c.answers[index]);
        };
        const auto outcome = runToEnd(clock, waitUntil(clock, c.limit, c.stableFor, condition, {}));
        EXPECT_EQ(outcome.value, c.expected) << c.name;
        EXPECT_EQ(evaluations, c.evaluations) << c.name;
        EXPECT_EQ(clock.now() - start, c.elapsed) << c.name;
    }
}

// Without the notification the change at 0.01 s would first be seen by the poll at 0.025 s and the
// wait would end at 0.075 s. Being woken at 0.01 s starts the stable time there, so it ends at
// 0.06 s.
TEST(WaitUntil, AToldChangeIsEvaluatedAtOnceAndAHoldingConditionEndsOnItsStableTime) {
    platform::VirtualClock clock;
    ChangeNotifier changes;
    bool moved = false;
    int evaluations = 0;
    // Scheduled before the wait begins and run while runToEnd moves the clock. The flag is set
    // before notify(), since the woken wait evaluates the condition and has to find it true.
    clock.schedule(clock.now() + seconds(0.01), [&] {
        moved = true;
        changes.notify();
    });
    const auto start = clock.now();
    const auto outcome = runToEnd(clock, waitUntil(
                                             clock, seconds(1), seconds(0.05),
                                             [&] {
                                                 ++evaluations;
                                                 return moved;
                                             },
                                             {}, &changes));
    EXPECT_TRUE(outcome.value);
    // At the start, when woken, then every 0.025 s until the 0.05 s after the change are up.
    EXPECT_EQ(evaluations, 4);
    EXPECT_EQ(clock.now() - start, seconds(0.06));
}

// The two screens meet at x = 1440. A rectangle from 1340 to 1540 has 100 points on each, and the
// tie goes to the first in the list. From 1400 to 1600 it has 40 points on A and 160 on B, so B
// wins. Order in the list therefore matters for ties and for rectangles that touch no screen.
TEST(ScreenHolding, LargestOverlapAndTies) {
    const std::vector<Display> screens{Display{.id = "A", .frame = builtInFrame},
                                       Display{.id = "B", .frame = externalFrame}};
    EXPECT_EQ(screenHolding(Rect::make(1340, 0, 200, 100), screens)->id, "A")
        << "equal overlaps: the first screen";
    EXPECT_EQ(screenHolding(Rect::make(1400, 0, 200, 100), screens)->id, "B");
    EXPECT_EQ(screenHolding(Rect::make(-5000, 0, 10, 10), screens)->id, "A")
        << "no overlap: the first screen";
}

TEST(AttributeWriteError, MapsResultCodes) {
    using platform::AXError;
    using Kind = WynfoldError::Kind;
    // Success gives an empty optional, which is why the checks below can dereference the result
    // for the other codes but this one must test it as a bool.
    EXPECT_FALSE(WindowEngine::attributeWriteError(AXError::success, "x"));
    // These three codes fall into one kind, so a caller that goes by the kind cannot tell them
    // apart.
    for (auto code : {AXError::failure, AXError::cannotComplete, AXError::noValue})
        EXPECT_EQ(WindowEngine::attributeWriteError(code, "x")->kind(),
                  Kind::accessibilityNotReady);
    EXPECT_EQ(WindowEngine::attributeWriteError(AXError::invalidUIElement, "x")->kind(),
              Kind::staleAccessibilityReference);
    // The caller's text is dropped for this code in favour of a fixed one about access, while an
    // unsupported action passes the caller's text through unchanged.
    EXPECT_EQ(WindowEngine::attributeWriteError(AXError::apiDisabled, "ignored")->description(),
              "This desktop environment is not allowing access to this app’s windows. Review "
              "Wynfold’s window "
              "access in your desktop’s settings.");
    EXPECT_EQ(*WindowEngine::attributeWriteError(AXError::actionUnsupported, "given"),
              WynfoldError::message("given"));
}

// Two screens, the built-in one with two Desktops, and an editor window on the first of them.
struct MoveWorld : ::testing::Test {
    // The order of creation sets the numbers used later: the built-in screen is 0 for desktop()
    // and desktopID(), but 1 for display(), and the monitor is 1 and 2 in the same way. The app
    // has to exist before a window is opened for it.
    MoveWorld() {
        world.screen("Built-in Display", builtInFrame, 2, platform::simulated::ScreenKind::builtIn);
        world.screen("Desk Monitor", externalFrame, 1);
        world.app("org.example.Editor", "Editor");
        editor = world.window("org.example.Editor",
                              {.title = "notes.txt", .frame = Rect::make(100, 100, 800, 600)});
    }

    // The engine is started on first use and then reused, so a test can still change the simulated
    // world before the engine first looks at it.
    WindowEngine& engine() { return fixture.engine ? *fixture.engine : fixture.startEngine(); }

    // Builds the engine's description of a window from its simulated state at this moment. It is a
    // copy: after a test changes the frame, the Desktops or the owner, it must call this again to
    // see the change. The window must exist and its app must be running with a bundle ID and a
    // name, because these are dereferenced unchecked.
    AppWindow appWindow(std::uint32_t number) {
        const auto& simulated = *world.desktop.window(number);
        const auto app = world.desktop.workspace().runningApplication(simulated.pid);
        return AppWindow{.id = number,
                         .pid = simulated.pid,
                         .bundleID = *app->bundleID,
                         .appName = *app->localizedName,
                         .title = simulated.title,
                         .launchDate = app->launchDate,
                         .frame = simulated.frame,
                         .spaces = simulated.spaces};
    }

    // Finds a Desktop as the engine itself lists it, matching the screen by UUID. The screen
    // counts from 0 and the Desktop from 1, so desktop(0, 2) is the second Desktop of the built-in
    // screen. An index outside the list throws from at(), including 0, which turns into a huge
    // unsigned value.
    Desktop desktop(int screen, int index) {
        for (const auto& display : engine().displays())
            if (display.id ==
                *world.desktop.screens().displayUUID(static_cast<std::uint32_t>(screen + 1)))
                return display.desktops.at(static_cast<std::size_t>(index - 1));
        throw std::out_of_range("no such Desktop");
    }

    // Read from the simulation and not from the engine, so a test can check what really happened
    // to the window independently of what the engine reports.
    Rect frameOf(std::uint32_t number) { return world.desktop.window(number)->frame; }
    std::vector<std::uint64_t> spacesOf(std::uint32_t number) {
        return world.desktop.window(number)->spaces;
    }

    // Moves the world's clock until the task ends, so waits inside the engine cost no real time.
    // Errors are kept in the outcome, and a test must look at it to notice them.
    template <class T> TaskOutcome<T> run(QCoro::Task<T> task) {
        return runToEnd(world.clock, std::move(task));
    }

    // Must stay above the reference below: members are initialized in the order of their
    // declaration, and world is bound to a part of this object.
    testing::EngineWorld fixture;
    platform::simulated::SimulatedWorld& world = fixture.world;
    std::uint32_t editor = 0;
};

TEST_F(MoveWorld, SnapshotsNeedOneDesktop) {
    EXPECT_EQ(engine().snapshot(appWindow(editor)).desktop.id, world.desktopID(0, 1));
    // A window on two Desktops has no single place to go back to, so taking the snapshot itself
    // must refuse it, before any move is tried.
    world.desktop.window(editor)->spaces = {world.desktopID(0, 1), world.desktopID(0, 2)};
    EXPECT_THROW(
        {
            try {
                // The inner try checks the text, then throws the error again so that EXPECT_THROW
                // can still check its type.
                engine().snapshot(appWindow(editor));
            } catch (const WynfoldError& error) {
                EXPECT_EQ(error.description(),
                          "Choose a regular window on a single Desktop. Fullscreen and "
                          "all-Desktop windows are excluded.");
                throw;
            }
        },
        WynfoldError);
}

// The target is Desktop 1, where the window already is, so the first evaluation of the wait
// succeeds. Any result that needed one poll step would take 0.025 s or more and fail the last
// check.
TEST_F(MoveWorld, AMoveToTheDesktopItIsOnConfirmsAtOnce) {
    const auto start = world.clock.now();
    const auto outcome = run(engine().move(engine().snapshot(appWindow(editor)), desktop(0, 1),
                                           std::nullopt, WindowEngine::SizeCheck::verify, {}));
    EXPECT_EQ(outcome.value, "Verified Built-in Display · Desktop 1.");
    EXPECT_LT(world.clock.now() - start, seconds(0.025)) << "no poll step was needed";
}

// The returned text is checked together with the simulated state, so a move that claims success
// without the window having changed Desktop and screen would fail.
TEST_F(MoveWorld, AMoveToAnotherScreenKeepsTheOffsetAndVerifies) {
    const auto outcome = run(engine().move(engine().snapshot(appWindow(editor)), desktop(1, 1),
                                           std::nullopt, WindowEngine::SizeCheck::verify, {}));
    EXPECT_EQ(outcome.value, "Verified Desk Monitor · Desktop 1.");
    EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{world.desktopID(1, 1)});
    EXPECT_TRUE(externalFrame.contains(frameOf(editor).center()));
}

TEST_F(MoveWorld, RefusalsBeforeAnythingIsWritten) {
    world.desktop.window(editor)->frame = Rect::make(0, 0, 1400, 900);
    // Only the width is too large: the window is 1400 by 900 and the usable area 1200 by 1080, so
    // it is 200 points too wide while its height would fit.
    world.desktop.display(2)->usableFrame = Rect::make(1440, 0, 1200, 1080);
    const auto outcome = run(engine().move(engine().snapshot(appWindow(editor)), desktop(1, 1),
                                           std::nullopt, WindowEngine::SizeCheck::verify, {}));
    EXPECT_EQ(failureOf(outcome).second,
              "This window does not fit on the destination screen. Choose another screen.");
    // The unchanged frame shows that the refusal came before the engine tried to shrink or shift
    // the window to make it fit.
    EXPECT_EQ(frameOf(editor), Rect::make(0, 0, 1400, 900));
}

// A refused request must leave both the Desktop and the frame as they were, so the cases can
// follow one another on the same window without a reset.
TEST_F(MoveWorld, RefusalsForMissingAccessAndSharedDesktops) {
    // Each refusal in this desktop's words, before anything is written.
    const auto moveTo = [this](int screen, int index = 1) {
        return run(engine().move(engine().snapshot(appWindow(editor)), desktop(screen, index),
                                 std::nullopt, WindowEngine::SizeCheck::verify, {}));
    };
    const auto restoreTo = [this](int screen) {
        return run(engine().restoreWindow(engine().snapshot(appWindow(editor)), desktop(screen, 1),
                                          Size{800, 600}, std::nullopt, {}));
    };
    const struct {
        const char* name;
        bool trusted;
        bool separateDesktops;
        // Kept as a function because the request must be made after the loop has set the two
        // switches. Calling it while the table is built would run it under the default settings.
        std::function<std::string()> refusal;
        std::string text;
    } cases[] = {
        {"a move without window access", false, true, [&] { return failureOf(moveTo(1)).second; },
         "Window access is missing. Enable Wynfold in your desktop’s settings before moving "
         "windows."},
        {"a standard-window check without window access", false, true,
         [&] {
             return failureOf(run(engine().verifyStandardWindow(appWindow(editor), {}))).second;
         },
         "Allow window access to access this window."},
        {"a move across screens that share their Desktops", true, false,
         [&] { return failureOf(moveTo(1)).second; },
         "Give each screen its own Desktops in your window manager’s workspace settings before "
         "moving windows across screens."},
        {"a restore across screens that share their Desktops", true, false,
         [&] { return failureOf(restoreTo(1)).second; },
         "Give each screen its own Desktops in your window manager’s workspace settings before "
         "restoring across screens."},
    };
    for (const auto& c : cases) {
        // Both switches are set for each case, so none inherits a setting from the one before. The
        // last case leaves access granted and the screens sharing their Desktops, which the two
        // checks after the loop rely on.
        world.desktop.setTrusted(c.trusted);
        world.desktop.setScreensHaveSeparateSpaces(c.separateDesktops);
        EXPECT_EQ(c.refusal(), c.text) << c.name;
        EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{world.desktopID(0, 1)}) << c.name;
        EXPECT_EQ(frameOf(editor), Rect::make(100, 100, 800, 600)) << c.name;
    }

    // On its own screen a window moves and is restored whether or not screens share Desktops.
    EXPECT_EQ(moveTo(0, 2).value, "Verified Built-in Display · Desktop 2.");
    // The window is on Desktop 2 after the move above, so this restore has to bring it back to
    // Desktop 1 and is not a request that already matches.
    EXPECT_EQ(restoreTo(0).value,
              "Verified Built-in Display · Desktop 1, window position, and size.");
}

// The limit is tested from both sides: 800 to 799 is a change of exactly one point and passes, 800
// to 798.5 is refused.
TEST_F(MoveWorld, AVerifiedMoveRefusesASizeChangeOfMoreThanOnePoint) {
    for (double narrower : {1.0, 1.5}) {
        auto& simulated = *world.desktop.window(editor);
        // The first round leaves the window 799 points wide and on Desktop 2. Without this reset
        // the second round would start from the wrong width and already be at its destination.
        simulated.frame = Rect::make(100, 100, 800, 600);
        simulated.spaces = {world.desktopID(0, 1)};
        // The move takes 0.1 s to arrive, which leaves room for the size change at 0.05 s to
        // happen while it is under way.
        simulated.spaceMoveDelay = seconds(0.1);
        // Taken while the window is still 800 points wide. A snapshot taken after the change would
        // hold the new width, and there would be no difference to detect.
        const auto snapshot = engine().snapshot(appWindow(editor));
        world.desktop.after(seconds(0.05), [this, narrower](auto& desktop) {
            desktop.window(editor)->frame.size.width = 800 - narrower;
        });
        const auto outcome = run(engine().move(snapshot, desktop(0, 2), std::nullopt,
                                               WindowEngine::SizeCheck::verify, {}));
        if (narrower == 1.0)
            EXPECT_EQ(outcome.value, "Verified Built-in Display · Desktop 2.");
        else
            EXPECT_EQ(failureOf(outcome),
                      std::make_pair(
                          WynfoldError::Kind::windowNotReady,
                          std::string("This desktop environment changed the window size during the "
                                      "move. The move could not be verified.")));
    }
}

TEST_F(MoveWorld, ADesktopMoveIsConfirmedWhenTheDesktopTellsOfItNotAtTheNextPoll) {
    world.desktop.window(editor)->spaceMoveDelay = seconds(0.01);
    // The snapshot and the target are obtained before the start time is read, so time spent
    // starting the engine or reading the Desktops is not counted.
    const auto snapshot = engine().snapshot(appWindow(editor));
    const auto target = desktop(0, 2);
    const auto start = world.clock.now();
    // The window arrives at 0.01 s and the desktop tells of it at 0.015 s, before the poll step.
    world.desktop.after(seconds(0.015), [this](auto&) { engine().changes().notify(); });
    const auto outcome =
        run(engine().move(snapshot, target, std::nullopt, WindowEngine::SizeCheck::verify, {}));
    EXPECT_EQ(outcome.value, "Verified Built-in Display · Desktop 2.");
    // Equality is what proves the point: relying on the poll alone would confirm at 0.025 s, and
    // evaluating only at the notification gives 0.015 s.
    EXPECT_EQ(world.clock.now() - start, seconds(0.015));
}

TEST_F(MoveWorld, AMoveThatNeverArrivesGivesUpAfterItsLimit) {
    // The simulated window accepts the request but stays where it is, so the engine can learn of
    // the failure only by waiting for an arrival that does not come.
    world.desktop.window(editor)->ignoresSpaceMoves = true;
    const auto start = world.clock.now();
    const auto outcome = run(engine().move(engine().snapshot(appWindow(editor)), desktop(0, 2),
                                           std::nullopt, WindowEngine::SizeCheck::skip, {}));
    EXPECT_EQ(failureOf(outcome).second, "The window did not reach its saved Desktop.");
    // Bounded on both sides: giving up sooner would fail slow but working moves, and waiting
    // longer would hold up whatever comes next.
    EXPECT_GE(world.clock.now() - start, seconds(2.4));
    EXPECT_LT(world.clock.now() - start, seconds(2.5));
}

// Expected for a window placed elsewhere and for one that did not budge. The test with an app that
// moves its window back expects a different text, so the two situations must stay distinguishable.
const std::string heldOffByTheWindowManager =
    "The window manager kept this window from its saved position, size, or Desktop. Check the "
    "window manager’s settings for this window, then try again.";

// The window starts at (100, 100) with 800 by 600 and is asked to become 900 by 700 on the Desktop
// it is already on. The size cases keep the origin at (100, 100), so that only the size can fail;
// the others ask for (300, 200) to force a change of position as well.
TEST_F(MoveWorld, WindowsThatCannotTakeTheirFrame) {
    struct Case {
        const char* name;
        std::function<void(SimulatedWindow&)> quirk;
        Point origin;
        bool missionControlShowing;
        WynfoldError::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {"limited to a smaller size",
         [](SimulatedWindow& w) {
             // Lies between the starting size and the requested one, so the window can grow but
             // stops 50 points short in both directions.
             w.maximumSize = Size{850, 650};
         },
         Point{100, 100}, false, WynfoldError::Kind::message,
         "This app limits its window to a different size. Adjust the window, then update the "
         "setup."},
        {"a preview hides the Desktop",
         [](SimulatedWindow& w) {
             // The same limit as in the case before. Only the showing preview differs, and it
             // turns a final message about the app into a windowNotReady error.
             w.maximumSize = Size{850, 650};
         },
         Point{100, 100}, true, WynfoldError::Kind::windowNotReady,
         "This desktop environment was showing a window preview. Retrying its saved size on the "
         "Desktop."},
        {"fixed size", [](SimulatedWindow& w) { w.isFixedSize = true; }, Point{100, 100}, false,
         WynfoldError::Kind::fixedSize, "This window does not support size changes."},
        {"immovable", [](SimulatedWindow& w) { w.isImmovable = true; }, Point{300, 200}, false,
         WynfoldError::Kind::message, "This window does not support position changes."},
        {"placed elsewhere by the window manager",
         [](SimulatedWindow& w) {
             // An offset of 30 points is far beyond the 3 points that a restore accepts as a match
             // elsewhere in these tests.
             w.moveOffset = Point{30, 0};
         },
         Point{300, 200}, false, WynfoldError::Kind::windowNotReady, heldOffByTheWindowManager},
        {"kept where it was by the window manager",
         [](SimulatedWindow& w) { w.ignoresPositionChanges = true; }, Point{300, 200}, false,
         WynfoldError::Kind::windowNotReady, heldOffByTheWindowManager},
    };
    for (const auto& c : cases) {
        auto& simulated = *world.desktop.window(editor);
        // Replaces the whole window so that no quirk of the previous case survives. Its number,
        // process, Desktops and element identifiers are carried over because the engine finds the
        // window through them; the new value is complete before it is assigned, so reading the old
        // one here is fine.
        simulated = SimulatedWindow{.number = simulated.number,
                                    .pid = simulated.pid,
                                    .frame = Rect::make(100, 100, 800, 600),
                                    .spaces = simulated.spaces,
                                    .elementNode = simulated.elementNode,
                                    .remoteElementID = simulated.remoteElementID};
        c.quirk(simulated);
        if (c.missionControlShowing) {
            // The preview is opened before the restore, and the clock is moved on by 0.3 s so that
            // it is showing when the restore begins.
            world.desktop.workspace().openURL(platform::missionControlLocation);
            world.clock.advance(seconds(0.3));
        }
        const auto outcome = run(engine().restoreWindow(
            engine().snapshot(appWindow(editor)), desktop(0, 1), Size{900, 700}, c.origin, {}));
        EXPECT_EQ(failureOf(outcome), std::make_pair(c.kind, c.text)) << c.name;
        // Checked for every case, but it matters for the one with the preview: the engine must
        // have closed it by the time it reports the failure.
        EXPECT_FALSE(world.desktop.isMissionControlShowing()) << c.name;
    }
}

TEST_F(MoveWorld, AWindowThatArrivesAndIsMovedOnByItsAppIsNotBlamedOnTheWindowManager) {
    // The app puts its window back where it was each time it has arrived.
    using Watch = std::function<void(platform::simulated::SimulatedDesktop&)>;
    // The function schedules itself again through a weak pointer. Had it captured the shared
    // pointer, it would own itself and not be freed; this way it stops once the test's own pointer
    // is gone.
    auto watch = std::make_shared<Watch>();
    *watch = [number = editor, next = std::weak_ptr<Watch>(watch)](auto& desktop) {
        auto& window = *desktop.window(number);
        // Acts only on an exact arrival at the requested frame and puts back the position alone.
        // The window has then demonstrably been where it was asked to go, unlike in the cases
        // where the window manager held it off.
        if (window.frame == Rect::make(300, 200, 900, 700))
            window.frame = Rect::make(100, 100, 900, 700);
        if (const auto again = next.lock())
            desktop.after(seconds(0.01), *again);
    };
    world.desktop.after(seconds(0.01), *watch);
    const auto outcome = run(engine().restoreWindow(
        engine().snapshot(appWindow(editor)), desktop(0, 1), Size{900, 700}, Point{300, 200}, {}));
    EXPECT_EQ(failureOf(outcome),
              std::make_pair(WynfoldError::Kind::windowNotReady,
                             std::string("The window did not keep its saved position, size, or "
                                         "destination. Check the app’s window restrictions and "
                                         "try again.")));
}

// The differences are 2 points in width, 2 in height and 3 in x, and they count as a match. The
// restore therefore reports success without touching the window, which this immovable one could
// not survive otherwise.
TEST_F(MoveWorld, ARestoreThatAlreadyMatchesWritesNothing) {
    world.desktop.window(editor)->isImmovable = true; // any write would fail
    const auto outcome = run(engine().restoreWindow(
        engine().snapshot(appWindow(editor)), desktop(0, 1), Size{802, 598}, Point{103, 100}, {}));
    EXPECT_EQ(outcome.value, "Verified Built-in Display · Desktop 1, window position, and size.");
    EXPECT_FALSE(engine().isConfirmedStandard(appWindow(editor)))
        << "the standard-window check was not made";
}

// The transit size is the smallest value in each direction: the width is 1400 from 1800 and 1400,
// the height 600 from 600 and 700. The full height of 700 is set only after the window has changed
// screens.
TEST_F(MoveWorld, ARestoreToASmallerScreenTravelsAtTheTransitSize) {
    auto& simulated = *world.desktop.window(editor);
    simulated.frame = Rect::make(1500, 50, 1800, 600);
    simulated.spaces = {world.desktopID(1, 1)};
    const auto outcome = run(engine().restoreWindow(
        engine().snapshot(appWindow(editor)), desktop(0, 2), Size{1400, 700}, Point{20, 100}, {}));
    // An assertion, not an expectation, because the next line dereferences the value; the one on
    // the number of moves protects front() in the same way.
    ASSERT_TRUE(outcome.value) << failureOf(outcome).second;
    EXPECT_EQ(*outcome.value, "Verified Built-in Display · Desktop 2, window position, and size.");
    ASSERT_EQ(world.desktop.spaceMoves().size(), 1u);
    EXPECT_EQ(world.desktop.spaceMoves().front().frame.size, (Size{1400, 600}))
        << "no larger than where it was, where it goes, or the destination screen";
    EXPECT_EQ(frameOf(editor), Rect::make(20, 100, 1400, 700));
    EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{world.desktopID(0, 2)});
}

// Zero, infinite and too large sizes are refused up front. The destination is Desktop 2 while the
// window is on Desktop 1, so a move made before the size was checked would show in its Desktops.
TEST_F(MoveWorld, RestoreRefusalsComeBeforeAnyChange) {
    const struct {
        Size size;
        std::optional<Point> origin;
        std::string text;
    } cases[] = {
        {Size{0, 0}, std::nullopt,
         "This setup has an invalid window size. Update it from your current windows."},
        {Size{std::numeric_limits<double>::infinity(), 10}, std::nullopt,
         "This setup has an invalid window size. Update it from your current windows."},
        {Size{3000, 700}, std::nullopt,
         "The saved window size does not fit this screen. Update the setup with a size that fits."},
    };
    for (const auto& c : cases) {
        const auto outcome = run(engine().restoreWindow(engine().snapshot(appWindow(editor)),
                                                        desktop(0, 2), c.size, c.origin, {}));
        EXPECT_EQ(failureOf(outcome).second, c.text);
        EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{world.desktopID(0, 1)});
        EXPECT_EQ(frameOf(editor), Rect::make(100, 100, 800, 600));
    }
}

// The user is on Desktop 1 and the window on Desktop 2. The engine has to switch there to check it
// and must then switch back, leaving no preview open.
TEST_F(MoveWorld, AWindowOnAnotherDesktopIsReachedByARoundTripAndTheUserIsBroughtBack) {
    const auto away =
        world.window("org.example.Editor",
                     {.title = "away", .frame = Rect::make(50, 50, 700, 500), .desktop = 2});
    // Started before the check, since the counter and the duration read at the end come from this
    // trace.
    fixture.startTrace(engine());

    const auto outcome = run(engine().verifyStandardWindow(appWindow(away), {}));

    // Ends the test with the task's own error if the check failed, which tells more than the
    // expectations below would.
    outcome.rethrow();
    EXPECT_TRUE(engine().isConfirmedStandard(appWindow(away)));
    EXPECT_EQ(world.desktop.display(1)->currentSpace, world.desktopID(0, 1))
        << "back on the user's Desktop";
    EXPECT_FALSE(world.desktop.isMissionControlShowing());
    EXPECT_EQ(fixture.trace.counters().at("desktop_round_trips"), 1);
    // The round trip's span on the virtual clock, where the simulated desktop's switches and
    // settling take fixed times: the way there, the check and the way back.
    EXPECT_DOUBLE_EQ(fixture.trace.durations().at("desktop_access"), 2.5);
}

// A confirmation belongs to one window of one launch of its app, and a failed check leaves none
// behind.
TEST_F(MoveWorld, StandardWindowChecks) {
    const auto dialog = world.window(
        "org.example.Editor",
        {.title = "Save?", .configure = [](SimulatedWindow& w) { w.subrole = "AXDialog"; }});
    const auto outcome = run(engine().verifyStandardWindow(appWindow(dialog), {}));
    EXPECT_EQ(failureOf(outcome).second, "This app surface is not a standard window. Update the "
                                         "setup from your current app windows.");
    EXPECT_FALSE(engine().isConfirmedStandard(appWindow(dialog)));

    run(engine().verifyStandardWindow(appWindow(editor), {})).rethrow();
    EXPECT_TRUE(engine().isConfirmedStandard(appWindow(editor)));
    // The window number, process and bundle stay the same and only the launch date moves, so a
    // confirmation looked up by number alone would wrongly be found.
    auto relaunched = appWindow(editor);
    relaunched.launchDate = relaunched.launchDate->adding(5);
    EXPECT_FALSE(engine().isConfirmedStandard(relaunched)) << "another launch of the app";
}

// A closed or hidden window is reported as such at once. Retrying the lookup would take virtual
// time and break the limit of 0.2 s.
TEST_F(MoveWorld, AnOrderedOutSurfaceFailsAtTheFirstLookup) {
    const auto closed = world.window(
        "org.example.Editor",
        {.title = "closed", .configure = [](SimulatedWindow& w) { w.isOrderedOut = true; }});
    const auto start = world.clock.now();
    const auto outcome = run(engine().verifyStandardWindow(appWindow(closed), {}));
    EXPECT_EQ(failureOf(outcome),
              std::make_pair(WynfoldError::Kind::orderedOut,
                             std::string("Editor is running, but it closed or hid this window. "
                                         "Open the window in Editor, then try Restore again.")));
    EXPECT_LT(world.clock.now() - start, seconds(0.2)) << "without sleeping";
}

} // namespace
} // namespace wynfold
