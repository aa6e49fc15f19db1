// The workspace overview's driver adds, visits and removes Desktops of the simulated desktop, waits
// for each change to be confirmed, refuses an overview the user opened and closes only its own, and
// finishes a confirmation even when its caller is stopped. Everything runs on the virtual clock.
#include "Platform/Accessibility/AXNames.h"
#include "Platform/Workspace/WindowManagerApp.h"
#include "Support/EngineWorld.h"
#include "Support/RunTask.h"
#include "Support/TwoScreens.h"
#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Runtime/Cancellation.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::Instant;
using platform::seconds;
using platform::simulated::SimulatedDesktop;
using platform::simulated::SimulatedWorld;
using testing::builtInFrame;
using testing::EngineWorld;
using testing::errorText;
using testing::externalFrame;
using testing::runToEnd;
using testing::start;
using testing::TaskOutcome;
using testing::threw;

// Answers the kind of a WynfoldError that ended the task. A task that ended well, or with another
// type of exception, gives no kind, so a comparison with an expected kind fails in both cases.
template <class T> std::optional<WynfoldError::Kind> errorKind(const TaskOutcome<T>& outcome) {
    try {
        outcome.rethrow();
    } catch (const WynfoldError& error) {
        return error.kind();
    } catch (...) {
    }
    return std::nullopt;
}

// A built-in screen with `desktops` Desktops, an optional external one, the engine on them, a
// driver around it, and an editor app for windows.
struct MissionControlWorld {
    // The external screen, when asked for, has a single Desktop whatever `desktops` says. The
    // trace is started on the engine before the driver is made, so that counter() can read what
    // the driver's runs count.
    explicit MissionControlWorld(int desktops = 2, bool external = false) {
        world.screen("Built-in Display", builtInFrame, desktops,
                     platform::simulated::ScreenKind::builtIn);
        if (external)
            world.screen("Desk Monitor", externalFrame, 1);
        world.app("org.example.Editor", "Editor");
        engine = &fixture.startEngine();
        fixture.startTrace(*engine);
        creator = std::make_unique<DesktopCreator>(*engine);
    }

    // The screen counts from 0 in the order of displays(), and its id is dereferenced unchecked.
    // It must be connected, so a test that disconnects a screen has to ask for the id beforehand.
    std::string displayID(int screen = 0) {
        return *world.desktop.screens().displayUUID(
            world.desktop.displays()[static_cast<std::size_t>(screen)].screenNumber);
    }
    // Counts the Desktops as the engine sees them, whereas currentDesktop() below asks the
    // simulated desktop directly.
    std::size_t desktopCount(int screen = 0) {
        return engine->displays()[static_cast<std::size_t>(screen)].desktops.size();
    }
    std::uint64_t currentDesktop(int screen = 0) {
        return world.desktop.displays()[static_cast<std::size_t>(screen)].currentSpace;
    }
    // A counter that was not touched is absent from the trace and reads as 0, so a test can expect
    // 0 for something that did not happen.
    std::int64_t counter(const std::string& name) {
        const auto& counters = fixture.trace.counters();
        return counters.contains(name) ? counters.at(name) : 0;
    }
    // The user opens the workspace overview and waits for it to show.
    void userOpensMissionControl() {
        world.desktop.workspace().openURL(platform::missionControlLocation);
        // Advances by exactly the time the overview takes to open, 0.3 s by default. As the driver
        // had no part in it, openedOverview() stays false.
        world.clock.advance(world.desktop.missionControlTimings.open);
    }
    template <class T> TaskOutcome<T> run(QCoro::Task<T> task) {
        return runToEnd(world.clock, std::move(task));
    }
    Instant now() const { return world.clock.now(); }
    // What the driver's closing of the workspace overview answered.
    std::optional<std::string> finish() {
        // Two optionals lie inside each other here. The inner one is finish()'s answer, where no
        // text means no problem. The outer one is empty when the task gave no value, and that
        // becomes "did not finish". A comparison with std::nullopt therefore fails both for a
        // reported problem and for a task that threw.
        return run(creator->finish()).value.value_or("did not finish");
    }

    // Declared first, since `world` refers into it. The driver is declared last and so is
    // destroyed before the fixture whose engine it works on.
    EngineWorld fixture;
    SimulatedWorld& world = fixture.world;
    WindowEngine* engine = nullptr;
    std::unique_ptr<DesktopCreator> creator;
};

// MARK: adding Desktops

TEST(DesktopCreatorCreate, AddsTwoDesktopsInOneOverviewAndClosesItAtTheEnd) {
    MissionControlWorld mc;
    const auto id = mc.displayID();

    const auto third = mc.run(mc.creator->create(id, {}));
    ASSERT_TRUE(third.value) << errorText(third);
    // Indexes count from 1. The screen starts with two Desktops, so the new ones are 3 and then 4.
    EXPECT_EQ(third.value->index, 3);
    EXPECT_EQ(third.value->displayID, id);
    EXPECT_EQ(third.value->id, mc.world.desktopID(0, 3));
    EXPECT_TRUE(mc.world.desktop.isMissionControlShowing()) << "left open for the next one";
    EXPECT_TRUE(mc.creator->openedOverview());

    // create() leaves its overview open, and openedOverview() tells that it belongs to the driver.
    // A second call can then go on in the same overview, and the caller has to end the series with
    // finish().
    const auto fourth = mc.run(mc.creator->create(id, {}));
    ASSERT_TRUE(fourth.value) << errorText(fourth);
    EXPECT_EQ(fourth.value->index, 4);
    EXPECT_EQ(mc.world.desktop.openedURLs(),
              std::vector<std::string>{platform::missionControlLocation})
        << "the second Desktop is added in the overview the first one opened";

    EXPECT_EQ(mc.finish(), std::nullopt);
    EXPECT_FALSE(mc.world.desktop.isMissionControlShowing());
    EXPECT_FALSE(mc.creator->openedOverview());
    EXPECT_EQ(mc.desktopCount(), 4u);
}

TEST(DesktopCreatorCreate, TheSixteenthDesktopIsTheLast) {
    MissionControlWorld mc(15);
    const auto sixteenth = mc.run(mc.creator->create(mc.displayID(), {}));
    ASSERT_TRUE(sixteenth.value) << errorText(sixteenth);
    EXPECT_EQ(sixteenth.value->index, 16);
    // Closes the overview of the successful addition before the openings are counted. The refused
    // call then has no open overview to use, and one it opened would raise the count.
    mc.finish();
    const auto openings = mc.world.desktop.openedURLs().size();

    const auto refused = mc.run(mc.creator->create(mc.displayID(), {}));
    EXPECT_EQ(errorText(refused), "This screen already has 16 Desktops. Remove an unused Desktop "
                                  "in the workspace overview, then try Restore again.");
    // The number of Desktops is known without the overview, so the limit of 16 can be checked
    // before anything shows on screen.
    EXPECT_EQ(mc.world.desktop.openedURLs().size(), openings) << "refused before opening";
}

TEST(DesktopCreatorCreate, APlatformLimitBelowSixteenDisablesTheAddButton) {
    MissionControlWorld mc(3);
    // Three Desktops are far below the driver's own limit of 16, so its early check lets the call
    // through. That the platform allows no more shows only in the overview, which is why this
    // refusal comes after opening it.
    mc.world.desktop.setDesktopLimit(3);
    const auto refused = mc.run(mc.creator->create(mc.displayID(), {}));
    EXPECT_EQ(errorText(refused), "The workspace overview cannot add a Desktop on this screen. "
                                  "Check window access and the Desktop limit, then try again.");
    // A failed creation does not close the overview by itself. The driver remembers that it opened
    // it, and finish() is still needed.
    EXPECT_TRUE(mc.creator->openedOverview()) << "the overview is ours to close";
    mc.finish();
    EXPECT_FALSE(mc.world.desktop.isMissionControlShowing());
}

// Each of these conditions can be read without the overview, and the empty list of opened URLs
// shows that the refusal came first. A new world for each case keeps one arrangement from reaching
// the next.
TEST(DesktopCreatorCreate, RefusalsBeforeAnythingIsOpened) {
    struct Case {
        const char* name;
        std::function<void(MissionControlWorld&)> arrange;
        std::string text;
    };
    const std::vector<Case> cases{
        {"no Accessibility", [](auto& mc) { mc.world.desktop.setTrusted(false); },
         "Allow window access before creating Desktops."},
        {"two screens sharing Desktops",
         [](auto& mc) { mc.world.desktop.setScreensHaveSeparateSpaces(false); },
         "Give each screen its own Desktops in your window manager’s workspace settings before "
         "creating Desktops across screens."},
        {"a disconnected screen",
         [](auto& mc) {
             mc.world.desktop.disconnectDisplay(mc.world.desktop.displays()[1].screenNumber);
         },
         "The saved screen is disconnected or its Desktops are unavailable."},
    };
    for (const auto& example : cases) {
        MissionControlWorld mc(2, true);
        // Read before the case is arranged: after the disconnection there is no second entry in
        // displays() to take the id from.
        const auto external = mc.displayID(1);
        example.arrange(mc);
        const auto refused = mc.run(mc.creator->create(external, {}));
        EXPECT_EQ(errorText(refused), example.text) << example.name;
        EXPECT_TRUE(mc.world.desktop.openedURLs().empty()) << example.name;
    }
}

// The same setting makes creation fail when two screens are connected. With a single screen there
// is no other one to share Desktops with, so it must not stand in the way.
TEST(DesktopCreatorCreate, OneScreenIgnoresTheSeparateDesktopsSetting) {
    MissionControlWorld mc;
    mc.world.desktop.setScreensHaveSeparateSpaces(false);
    const auto added = mc.run(mc.creator->create(mc.displayID(), {}));
    EXPECT_TRUE(added.value) << errorText(added);
}

TEST(DesktopCreatorCreate, AnOverviewTheUserOpenedIsNeitherUsedNorClosed) {
    MissionControlWorld mc;
    mc.userOpensMissionControl();
    const auto refused = mc.run(mc.creator->create(mc.displayID(), {}));
    EXPECT_EQ(errorText(refused), "Close the workspace overview, then try Restore again.");
    EXPECT_FALSE(mc.creator->openedOverview());
    EXPECT_EQ(mc.world.desktop.openedURLs().size(), 1u) << "only the user's own opening";

    // finish() reports no problem although an overview is open, because the driver did not open
    // it.
    EXPECT_EQ(mc.finish(), std::nullopt);
    // Gives a closing that might come late the time to happen. The overview must still be there 5
    // s on.
    mc.world.clock.advance(seconds(5));
    EXPECT_TRUE(mc.world.desktop.isMissionControlShowing()) << "the user's overview stays";
    EXPECT_EQ(mc.desktopCount(), 2u);
}

TEST(DesktopCreatorCreate, ACancelledCreationWaitsForItsDesktopAndClosesItsOverview) {
    MissionControlWorld mc;
    std::stop_source stop;
    std::optional<Desktop> created;
    // Starts with a text so that the std::nullopt expected at the end can only come from finish()
    // having run.
    std::optional<std::string> closing = "not run";
    // As the restore preparation does: whatever happens to the additions, close the overview.
    const auto id = mc.displayID();
    // The coroutine reaches the captured variables through this lambda object, so the object must
    // outlive the task. Keeping it in a named variable does that; a temporary lambda called on the
    // spot would be gone at the first suspension.
    const auto prepare = [&](std::stop_token token) -> QCoro::Task<void> {
        try {
            created = co_await mc.creator->create(id, token);
        } catch (const CancellationError&) {
        }
        // Placed after the try block because co_await is not allowed in a catch handler. Both ways
        // out of the creation lead here. finish() takes no stop token, so a stopped caller can
        // still close its overview.
        closing = co_await mc.creator->finish();
        // Passes the stop on once the overview is closed. Without it the task would end as if
        // nothing had been stopped, since the creation itself may return its Desktop normally.
        checkCancellation(token);
    };
    auto outcome = start(prepare(stop.get_token()));

    // The workspace overview shows at 0.3 s and the add button is pressed at once.
    mc.world.clock.advance(seconds(0.35));
    ASSERT_EQ(mc.desktopCount(), 2u) << "pressed, not added yet";
    // At 0.35 s the button has been pressed but there are still two Desktops. The stop falls in
    // the gap where giving up would leave behind a Desktop nobody knows of.
    stop.request_stop();
    mc.world.clock.runUntil([&] { return outcome->finished; });

    EXPECT_TRUE(threw<CancellationError>(*outcome));
    // create() returned its Desktop and did not throw, although the stop came first. The
    // cancellation seen by the caller comes from checkCancellation() at the end of prepare.
    ASSERT_TRUE(created) << "the confirmation ran to its end";
    EXPECT_EQ(created->index, 3);
    EXPECT_EQ(closing, std::nullopt);
    EXPECT_FALSE(mc.world.desktop.isMissionControlShowing());
    EXPECT_FALSE(mc.creator->openedOverview());
}

// While it waits for its own Desktop the driver also watches the other screens. A Desktop that
// turns up elsewhere means the setup is no longer the one it started from, so it stops with an
// error.
TEST(DesktopCreatorCreate, ADesktopAppearingOnAnotherScreenStopsTheConfirmation) {
    MissionControlWorld mc(2, true);
    const auto external = mc.world.desktop.displays()[1].screenNumber;
    // The overview shows at 0.3 s and the add button is pressed then, so 0.5 s falls after the
    // press. The screen number is captured by value, for use when the timer fires.
    mc.world.desktop.after(seconds(0.5),
                           [external](SimulatedDesktop& desktop) { desktop.addSpace(external); });
    const auto failed = mc.run(mc.creator->create(mc.displayID(), {}));
    EXPECT_EQ(errorText(failed), "The screen setup changed during Desktop creation. Restore "
                                 "stopped; check the workspace overview before trying again.");
}

TEST(DesktopCreatorCreate, AnOverviewClosedByTheUserIsNotOpenedAgain) {
    MissionControlWorld mc;
    // Leaves the driver with an open overview that it counts as its own.
    ASSERT_TRUE(mc.run(mc.creator->create(mc.displayID(), {})).value);
    // The user closes the workspace overview by choosing the Desktop they are on.
    const auto root = mc.creator->missionControl();
    ASSERT_TRUE(root);
    const auto button =
        mc.creator->desktopButton(mc.world.desktopID(0, 1), mc.displayID(), 1, *root);
    ASSERT_TRUE(button);
    // Pressing the Desktop already on screen closes the overview without a switch. The driver is
    // not told, so its note that it opened the overview remains.
    mc.world.desktop.accessibility().performAction(*button, platform::ax::press);
    mc.world.clock.advance(seconds(1));
    ASSERT_FALSE(mc.world.desktop.isMissionControlShowing());
    const auto started = mc.now();

    // Since the driver believes its overview is open, it looks for it and does not open another.
    // It gives up after 30 checks at 0.1 s, which is 3 s.
    const auto failed = mc.run(mc.creator->create(mc.displayID(), {}));
    EXPECT_EQ(errorText(failed), "Wynfold could not read the workspace overview. Check window "
                                 "access, close the workspace overview, then try again.");
    EXPECT_EQ(mc.world.desktop.openedURLs().size(), 1u);
    EXPECT_EQ(mc.now() - started, seconds(3)) << "30 checks, 0.1 s apart";
    EXPECT_TRUE(mc.creator->openedOverview());
}

// MARK: visiting Desktops

TEST(DesktopCreatorVisit, APressThatFailsTwiceSucceedsOnTheThirdAttempt) {
    MissionControlWorld mc;
    const auto second = mc.world.desktopID(0, 2);
    // The first two presses on this Desktop fail and the third works, which is just within the
    // three attempts that visit() makes.
    mc.world.desktop.failDesktopPresses(second, 2);

    const auto visited = mc.run(mc.creator->visit(second, mc.displayID(), {}));
    EXPECT_TRUE(visited.value) << errorText(visited);
    EXPECT_EQ(mc.currentDesktop(), second);
    // Counts the repeats and not the attempts: three attempts are one first try and two retries.
    EXPECT_EQ(mc.counter("desktop_switch_retries"), 2);
    EXPECT_EQ(mc.world.desktop.openedURLs().size(), 3u) << "each attempt opens afresh";
    // Unlike create() and removeEmpty(), a successful visit leaves no overview behind, so finish()
    // is not needed after it.
    EXPECT_FALSE(mc.world.desktop.isMissionControlShowing());
    EXPECT_FALSE(mc.creator->openedOverview());
}

TEST(DesktopCreatorVisit, ASwitchThatNeverHappensGivesUpAfterThreeAttempts) {
    MissionControlWorld mc;
    const auto second = mc.world.desktopID(0, 2);
    // Here the presses go through but the switch does not follow. Three ignored switches use up
    // the three attempts; a fourth one would have succeeded, so the failure also shows where the
    // driver stops.
    mc.world.desktop.ignoreDesktopSwitches(second, 3);

    const auto visited = mc.run(mc.creator->visit(second, mc.displayID(), {}));
    EXPECT_EQ(errorText(visited),
              "This desktop environment did not confirm the Desktop switch after retrying. "
              "Try Restore again once the Desktop is ready.");
    // This failure has the general kind, whereas an overview that will not close is reported as
    // windowNotReady.
    EXPECT_EQ(errorKind(visited), WynfoldError::Kind::message);
    EXPECT_EQ(mc.counter("desktop_switch_retries"), 2);
    EXPECT_EQ(mc.currentDesktop(), mc.world.desktopID(0, 1));
    EXPECT_FALSE(mc.world.desktop.isMissionControlShowing());
}

TEST(DesktopCreatorVisit, TheCurrentDesktopNeedsNoPress) {
    MissionControlWorld mc;
    const auto visited = mc.run(mc.creator->visit(mc.world.desktopID(0, 1), mc.displayID(), {}));
    EXPECT_TRUE(visited.value) << errorText(visited);
    EXPECT_TRUE(mc.world.desktop.openedURLs().empty());
    // The virtual clock has not moved, so the visit returned without waiting for anything.
    EXPECT_EQ(mc.now(), Instant{});
}

TEST(DesktopCreatorVisit, AFullscreenSpaceIsNoDesktopToVisit) {
    MissionControlWorld mc;
    // The first argument is a screen number, which counts from 1 here, unlike the screen index
    // that displayID() takes.
    const auto fullscreen =
        mc.world.desktop.addSpace(1, platform::simulated::SpaceKind::fullscreen);
    const auto visited = mc.run(mc.creator->visit(fullscreen, mc.displayID(), {}));
    EXPECT_EQ(errorText(visited), "The Desktop needed to access this window is unavailable.");
}

TEST(DesktopCreatorVisit, ConfirmedOnlyOnceTheFadingOverviewHasBeenGoneForAQuarterSecond) {
    MissionControlWorld mc;
    // Makes the switch finish well before the overview is gone: pressed at 0.65 s, the Desktop is
    // current at 0.75 s but the overview lasts until 1.25 s. A driver that looked at the current
    // Desktop alone would return while the overview still covers the screen.
    mc.world.desktop.missionControlTimings.switchDesktop = seconds(0.1);
    mc.world.desktop.missionControlTimings.close = seconds(0.6);
    const auto second = mc.world.desktopID(0, 2);

    const auto visited = mc.run(mc.creator->visit(second, mc.displayID(), {}));
    ASSERT_TRUE(visited.value) << errorText(visited);
    // Opened at 0, showing at 0.3, settled until 0.65 and pressed then; current at 0.75 but the
    // overview is gone only at 1.25, and the check 0.3 s later is the first past the quiet period.
    EXPECT_EQ(mc.now(), Instant{} + seconds(1.55));
}

TEST(DesktopCreatorVisit, AFullscreenSpaceTakesItsPlaceInTheBar) {
    MissionControlWorld mc(1);
    // The order of the additions matters. The bar then holds Desktop 1, the fullscreen Space and
    // Desktop 2, so Desktop 2 is the third item although it is the second Desktop. Counting
    // Desktops alone would lead to the wrong button.
    mc.world.desktop.addSpace(1, platform::simulated::SpaceKind::fullscreen);
    const auto second = mc.world.desktop.addSpace(1);
    ASSERT_TRUE(mc.run(mc.creator->visit(second, mc.displayID(), {})).value)
        << "the button counts the fullscreen Space before it";
    EXPECT_EQ(mc.currentDesktop(), second);
}

// MARK: removing Desktops

TEST(DesktopCreatorRemove, AnOccupiedDesktopIsKeptWithoutOpeningMissionControl) {
    MissionControlWorld mc(3);
    mc.world.window("org.example.Editor", {.title = "on three", .desktop = 3});
    // removeEmpty() takes the Desktop, its screen, the Desktops to keep and the inventory the
    // caller expects to find. An occupied Desktop is an ordinary answer and not an error, and this
    // first check needs no overview.
    const auto kept =
        mc.run(mc.creator->removeEmpty(mc.world.desktopID(0, 3), mc.displayID(),
                                       {mc.world.desktopID(0, 1)}, mc.creator->inventory(), {}));
    EXPECT_EQ(kept.value, DesktopOccupancy::occupied);
    EXPECT_TRUE(mc.world.desktop.openedURLs().empty());
    EXPECT_EQ(mc.desktopCount(), 3u);
}

TEST(DesktopCreatorRemove, AnEmptyDesktopIsRemovedAndTheOverviewLeftOpen) {
    MissionControlWorld mc(3);
    const auto removed =
        mc.run(mc.creator->removeEmpty(mc.world.desktopID(0, 3), mc.displayID(),
                                       {mc.world.desktopID(0, 1)}, mc.creator->inventory(), {}));
    // The answer `empty` also means that the Desktop has been removed, as the count below
    // confirms.
    EXPECT_EQ(removed.value, DesktopOccupancy::empty) << errorText(removed);
    EXPECT_EQ(mc.desktopCount(), 2u);
    // Left open so that several removals can share one overview. The caller closes it with
    // finish().
    EXPECT_TRUE(mc.world.desktop.isMissionControlShowing());
    EXPECT_TRUE(mc.creator->openedOverview());
}

TEST(DesktopCreatorRemove, TheCurrentDesktopIsLeftForTheFirstKeptOneFirst) {
    MissionControlWorld mc(3);
    const auto third = mc.world.desktopID(0, 3);
    const auto second = mc.world.desktopID(0, 2);
    mc.world.desktop.showSpace(third);

    // The kept Desktops are passed as a set, so writing the second one first has no effect. The
    // switch goes to Desktop 1 because it comes first in the overview.
    const auto removed = mc.run(mc.creator->removeEmpty(
        third, mc.displayID(), {second, mc.world.desktopID(0, 1)}, mc.creator->inventory(), {}));
    EXPECT_EQ(removed.value, DesktopOccupancy::empty) << errorText(removed);
    EXPECT_EQ(mc.currentDesktop(), mc.world.desktopID(0, 1))
        << "the first kept Desktop in the workspace overview order";
    EXPECT_EQ(mc.desktopCount(), 2u);
}

TEST(DesktopCreatorRemove, AWindowArrivingBeforeTheSecondCheckKeepsTheDesktop) {
    MissionControlWorld mc(3);
    const auto third = mc.world.desktopID(0, 3);
    // There is no window when the removal starts, so the first check finds the Desktop empty and
    // the overview is opened. The window comes at 0.1 s, while the overview is still opening, and
    // the second check before the press finds it.
    mc.world.desktop.after(seconds(0.1), [&](SimulatedDesktop&) {
        mc.world.window("org.example.Editor", {.title = "late", .desktop = 3});
    });
    const auto kept = mc.run(mc.creator->removeEmpty(
        third, mc.displayID(), {mc.world.desktopID(0, 1)}, mc.creator->inventory(), {}));
    EXPECT_EQ(kept.value, DesktopOccupancy::occupied);
    EXPECT_EQ(mc.desktopCount(), 3u);
    EXPECT_TRUE(mc.creator->openedOverview()) << "the caller's finish() closes it";
}

TEST(DesktopCreatorRemove, ADesktopTheOverviewOffersNoRemovalForIsKept) {
    MissionControlWorld mc(3);
    mc.world.desktop.setOffersDesktopRemoval(false);
    const auto refused =
        mc.run(mc.creator->removeEmpty(mc.world.desktopID(0, 3), mc.displayID(),
                                       {mc.world.desktopID(0, 1)}, mc.creator->inventory(), {}));
    // The Desktop is empty but cannot be removed. This ends in an error, so the caller cannot take
    // it for a Desktop kept because of its windows.
    EXPECT_EQ(errorText(refused),
              "This desktop environment does not offer removal for this Desktop. It was kept.");
    EXPECT_EQ(mc.desktopCount(), 3u);
}

TEST(DesktopCreatorRemove, RefusedWhenTheScreensOrDesktopsAreNotAsExpected) {
    MissionControlWorld mc(2);
    const auto first = mc.world.desktopID(0, 1);
    const auto second = mc.world.desktopID(0, 2);
    auto stale = mc.creator->inventory();
    // An inventory with one Desktop more than there is, as a caller would hold if a Desktop had
    // gone since it looked. The cases below also use 99 as a kept Desktop that this screen does
    // not have.
    stale[mc.displayID()].insert(99);
    struct Case {
        const char* name;
        std::uint64_t desktop;
        std::set<std::uint64_t> keeping;
        DesktopCreator::InventoryMap expected;
    };
    const std::vector<Case> cases{
        {"nothing kept", second, {}, mc.creator->inventory()},
        {"the Desktop itself kept", second, {first, second}, mc.creator->inventory()},
        {"a kept Desktop of another screen", second, {first, 99}, mc.creator->inventory()},
        {"other Desktops expected", second, {first}, stale},
    };
    // One world serves all the cases because a refusal changes nothing in it. The check at the
    // end, that no overview was opened, covers them together.
    for (const auto& example : cases) {
        const auto refused = mc.run(mc.creator->removeEmpty(example.desktop, mc.displayID(),
                                                            example.keeping, example.expected, {}));
        EXPECT_EQ(errorText(refused),
                  "The screens or Desktops changed. Extra Desktops were kept. Try Restore again.")
            << example.name;
    }
    // With a single Desktop there is no other one on the screen that could be kept, so its removal
    // has to be refused whatever the caller names.
    MissionControlWorld single(1);
    const auto refused = single.run(single.creator->removeEmpty(
        single.world.desktopID(0, 1), single.displayID(), {7}, single.creator->inventory(), {}));
    EXPECT_EQ(errorText(refused),
              "The screens or Desktops changed. Extra Desktops were kept. Try Restore again.")
        << "a screen with one Desktop";
    EXPECT_TRUE(mc.world.desktop.openedURLs().empty());
}

// MARK: overviews

TEST(DesktopCreatorOverview, AnOverviewThatHidesTheDesktopIsClosedAndCounted) {
    MissionControlWorld mc;
    // With no overview open this returns without moving the clock or counting a dismissal.
    ASSERT_TRUE(mc.run(mc.creator->ensureDesktopVisible({})).value);
    EXPECT_EQ(mc.counter("overview_dismissals"), 0);
    EXPECT_EQ(mc.now(), Instant{}) << "no overview: returns at once";

    mc.userOpensMissionControl();
    // Here even an overview the user opened is closed, unlike in create() and finish(), because it
    // hides the Desktop that is needed. The driver does not take it for its own, so
    // openedOverview() is still false afterwards.
    const auto shown = mc.run(mc.creator->ensureDesktopVisible({}));
    EXPECT_TRUE(shown.value) << errorText(shown);
    EXPECT_FALSE(mc.world.desktop.isMissionControlShowing());
    EXPECT_EQ(mc.counter("overview_dismissals"), 1);
    EXPECT_EQ(mc.currentDesktop(), mc.world.desktopID(0, 1)) << "no Desktop changed";
    EXPECT_FALSE(mc.creator->openedOverview());
}

TEST(DesktopCreatorOverview, AnOverviewThatWillNotCloseIsReportedAsNotReady) {
    MissionControlWorld mc;
    // The overview is closed by pressing the Desktop already on screen, so failing those presses
    // keeps it open. A thousand failures are far more than the 60 polls can use up.
    mc.world.desktop.failDesktopPresses(mc.world.desktopID(0, 1), 1000);
    mc.userOpensMissionControl();
    const auto started = mc.now();
    const auto shown = mc.run(mc.creator->ensureDesktopVisible({}));
    // This kind sets the case apart from the general `message` kind.
    EXPECT_EQ(errorKind(shown), WynfoldError::Kind::windowNotReady);
    EXPECT_EQ(errorText(shown),
              "This desktop environment is still closing the workspace overview. Wait for "
              "the Desktop, then try Restore again.");
    EXPECT_EQ(mc.now() - started, seconds(3)) << "60 polls, 0.05 s apart";
}

TEST(DesktopCreatorOverview, TheScreenWithoutACurrentDesktopIsSkipped) {
    MissionControlWorld mc(1, true);
    // Screen number 1 is the built-in one. It does not tell which Desktop it shows, so it offers
    // nothing to press without risking a switch, and the driver has to go on to the next screen.
    mc.world.desktop.display(1)->reportsCurrentSpace = false;
    mc.userOpensMissionControl();
    ASSERT_TRUE(mc.run(mc.creator->ensureDesktopVisible({})).value);
    EXPECT_FALSE(mc.world.desktop.isMissionControlShowing())
        << "the external screen's current Desktop was pressed";
}

TEST(DesktopCreatorOverview, ADriverThatOpenedNothingClosesNothing) {
    MissionControlWorld mc;
    mc.userOpensMissionControl();
    EXPECT_EQ(mc.finish(), std::nullopt);
    // The clock stands where the user's opening left it, so finish() returned without waiting or
    // pressing anything.
    EXPECT_EQ(mc.now(), Instant{} + mc.world.desktop.missionControlTimings.open);
    EXPECT_TRUE(mc.world.desktop.isMissionControlShowing());
}

// MARK: lookups

TEST(DesktopCreatorLookups, InventoryUnitesScreensWithOneDisplayID) {
    MissionControlWorld mc(2, true);
    const auto shared = mc.displayID(0);
    // Gives the second screen the id of the first. The inventory is keyed by that id, which is why
    // one entry is expected for two screens.
    mc.world.desktop.display(2)->uuid = shared;
    const auto map = mc.creator->inventory();
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(shared),
              (std::set<std::uint64_t>{mc.world.desktopID(0, 1), mc.world.desktopID(0, 2)}));
}

// Two screens that show one set of workspaces, as an EWMH window manager's monitors do.
struct SharedWorkspaces {
    SharedWorkspaces() {
        world.screen("Built-in Display", builtInFrame, 2, platform::simulated::ScreenKind::builtIn);
        world.screen("Desk Monitor", externalFrame, 2);
        // Set before the engine starts, so the engine finds the screens already coupled.
        world.desktop.setDesktopChangesApplyToEveryScreen(true);
        engine = &fixture.startEngine();
    }
    std::string displayID(int screen) {
        // Looks the screen up by its number, which is the index plus 1: index 0 is screen number
        // 1.
        return *world.desktop.screens().displayUUID(static_cast<std::uint32_t>(screen + 1));
    }
    EngineWorld fixture;
    SimulatedWorld& world = fixture.world;
    WindowEngine* engine = nullptr;
};

// The confirmation in create() must accept the extra Desktop on the second screen here. With
// separate Desktops the same sight stops it, as
// ADesktopAppearingOnAnotherScreenStopsTheConfirmation shows.
TEST(DesktopCreatorSharedWorkspaces, ADesktopAddedOnOneScreenAppearsOnEveryScreen) {
    SharedWorkspaces shared;
    DesktopCreator creator(*shared.engine);
    const auto created = runToEnd(shared.world.clock, creator.create(shared.displayID(0), {}));
    ASSERT_TRUE(created.value) << errorText(created);
    EXPECT_EQ(created.value->index, 3);
    EXPECT_EQ(shared.engine->displays()[1].desktops.size(), 3u)
        << "the other screen gained one too";
}

TEST(DesktopCreatorSharedWorkspaces, RemovingAnEmptyDesktopRemovesItOnEveryScreen) {
    SharedWorkspaces shared;
    DesktopCreator creator(*shared.engine);
    // The call names the first screen's Desktop alone, and the twin on the second screen goes with
    // it. Both screens drop from two Desktops to one, and that must not be taken for an unexpected
    // change.
    const auto removed =
        runToEnd(shared.world.clock,
                 creator.removeEmpty(shared.world.desktopID(0, 2), shared.displayID(0),
                                     {shared.world.desktopID(0, 1)}, creator.inventory(), {}));
    EXPECT_EQ(removed.value, DesktopOccupancy::empty) << errorText(removed);
    EXPECT_EQ(shared.engine->displays()[0].desktops.size(), 1u);
    EXPECT_EQ(shared.engine->displays()[1].desktops.size(), 1u);
}

TEST(DesktopCreatorSharedWorkspaces, ADesktopWhoseTwinHoldsAWindowStays) {
    SharedWorkspaces shared;
    shared.world.app("org.example.Editor", "Editor");
    // The window is on the second screen, while the removal below asks for the first screen's
    // Desktop 2, which has no window itself. Removing it would take away the twin under that
    // window, so both have to be checked.
    shared.world.window("org.example.Editor", {.title = "on the twin", .screen = 1, .desktop = 2});
    DesktopCreator creator(*shared.engine);
    const auto removed =
        runToEnd(shared.world.clock,
                 creator.removeEmpty(shared.world.desktopID(0, 2), shared.displayID(0),
                                     {shared.world.desktopID(0, 1)}, creator.inventory(), {}));
    EXPECT_EQ(removed.value, DesktopOccupancy::occupied) << errorText(removed);
    EXPECT_TRUE(shared.world.desktop.openedURLs().empty()) << "kept without opening the overview";
    EXPECT_EQ(shared.engine->displays()[0].desktops.size(), 2u);
    EXPECT_EQ(shared.engine->displays()[1].desktops.size(), 2u);
}

} // namespace
} // namespace wynfold
