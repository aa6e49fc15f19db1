// After a complete restore, the Desktops a setup does not use are removed when empty: from the
// last towards the first, the one on screen left first, a Desktop that gains a window kept, and
// the run stopped when the screens or the Desktop service change. Each step is reported to the
// app model through the cleanup's host. Everything runs on the simulated desktop's virtual clock.
#include "Platform/Workspace/WindowManagerApp.h"
#include "Support/EngineWorld.h"
#include "Support/RunTask.h"
#include "Support/TwoScreens.h"
#include "Wynfold/MissionControl/DesktopCleanup.h"
#include "Wynfold/MissionControl/DesktopCleanupRunner.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::seconds;
using platform::simulated::SimulatedDesktop;
using platform::simulated::SimulatedWorld;
using testing::builtInFrame;
using testing::EngineWorld;
using testing::externalFrame;
using testing::runToEnd;
using testing::start;

// One recorded addActivity call in comparable form. The outcome has three values: true for a
// removed Desktop, false for a run that stopped with a problem, and none for a Desktop kept
// because of its windows, so a kept Desktop does not read as a failure.
struct Activity {
    std::string title;
    std::string detail;
    std::optional<bool> succeeded;
    bool operator==(const Activity&) const = default;
};

// Lets GoogleTest print an activity in readable form when a comparison of activity lists fails. It
// has to stay in the same namespace as Activity to be found by argument-dependent lookup. A
// missing outcome prints as "-", so it can be told from "failed".
std::ostream& operator<<(std::ostream& out, const Activity& activity) {
    return out << activity.title << " / " << activity.detail << " / "
               << (activity.succeeded ? (*activity.succeeded ? "succeeded" : "failed") : "-");
}

// The app model's side, recorded.
struct RecordingHost : DesktopCleanupHost {
    // Answers the model's copy, which a test can change apart from the setup handed to the
    // cleanup. An id that does not match gets no setup, as if the model did not have it.
    std::optional<SavedSetup> currentSetup(const UUID& id) override {
        if (modelSetup && modelSetup->id == id)
            return modelSetup;
        return std::nullopt;
    }
    void setRestorePhase(RestoreOverlayPhase phase) override { phases.push_back(phase); }
    void setRestorePreparation(std::string text) override {
        preparations.push_back(std::move(text));
    }
    // Stores the activity before calling the hook, so a hook that looks at activities.size()
    // counts the activity being reported. The hook runs inside the cleanup's own call, which lets
    // a test change the world at exactly that step.
    void addActivity(std::string title, std::string detail,
                     std::optional<bool> succeeded) override {
        activities.push_back({std::move(title), std::move(detail), succeeded});
        if (onActivity)
            onActivity();
    }

    std::optional<SavedSetup> modelSetup;
    std::vector<RestoreOverlayPhase> phases;
    std::vector<std::string> preparations;
    std::vector<Activity> activities;
    // Empty unless a test sets it, so addActivity checks it first; calling an empty std::function
    // would throw.
    std::function<void()> onActivity;
};

// A built-in screen with five Desktops, a setup whose two windows were restored to Desktops 1
// and 2, and the restore's prepared screens and result. With `external`, a second screen with
// five Desktops of its own holds the window of Desktop 2.
struct CleanupWorld {
    // Builds the state right after a complete restore. The steps depend on one another: the
    // screens and the app exist before the engine starts, the windows give the assignments their
    // ids, and the host's copy of the setup is taken once the assignments are in.
    explicit CleanupWorld(bool external = false) {
        world.screen("Built-in Display", builtInFrame, 5, platform::simulated::ScreenKind::builtIn);
        if (external)
            world.screen("Desk Monitor", externalFrame, 5);
        world.app("org.example.Editor", "Editor");
        engine = &fixture.startEngine();
        for (int desktop : {1, 2}) {
            // Screens count from 0 and Desktops from 1. Without the external screen both windows
            // land on screen 0. With it, Desktop 1's window stays on screen 0 and Desktop 2's
            // window goes to screen 1, so each screen has one Desktop in use.
            const int screen = external && desktop == 2 ? 1 : 0;
            const auto window = world.window(
                "org.example.Editor", {.title = "notes", .screen = screen, .desktop = desktop});
            // The assignment takes the id of the window just made and the place where it already
            // is, so the setup and the simulated desktop agree from the start.
            setup.assignments.push_back({.id = window,
                                         .bundleID = "org.example.Editor",
                                         .appName = "Editor",
                                         .displayID = displayID(screen),
                                         .desktopIndex = desktop});
        }
        for (int screen = 0; screen < (external ? 2 : 1); ++screen) {
            // The saved screen and the present screen are the same one here, so each id maps to
            // itself.
            prepared.screenMapping[displayID(screen)] = displayID(screen);
            prepared.screenIDs.push_back(displayID(screen));
        }
        // Display ids need not come in the order of the screens. The list is put in sorted order
        // here, and the case below that replaces it sorts it again.
        std::sort(prepared.screenIDs.begin(), prepared.screenIDs.end());
        // A copy, taken after the loop has filled in the assignments. Taken earlier, the model's
        // setup would use no Desktop at all.
        host.modelSetup = setup;
        // Both windows restored, none failed and not cancelled: the state in which the cleanup
        // goes ahead. ChecksBeforeAnythingIsRemoved spoils one of these fields at a time.
        result = RestoreResult{.name = setup.name, .total = 2, .restored = 2};
    }

    // The screen counts from 0 in the order of displays(). The id is dereferenced unchecked, so
    // the screen must be connected and have one.
    std::string displayID(int screen) {
        return *world.desktop.screens().displayUUID(
            world.desktop.displays()[static_cast<std::size_t>(screen)].screenNumber);
    }
    // The ids in the order of the Desktops, so before[2] is Desktop 3. They come from the
    // simulated desktop itself and not from the engine, which makes them a check on what really
    // happened. Ids stay with a Desktop when its number changes.
    std::vector<std::uint64_t> desktops(int screen = 0) {
        std::vector<std::uint64_t> ids;
        for (const auto& space : world.desktop.displays()[static_cast<std::size_t>(screen)].spaces)
            ids.push_back(space.id);
        return ids;
    }
    // Adds a window that no assignment of the setup names. It makes the Desktop occupied without
    // making it one the setup uses.
    void windowOn(int desktop, int screen = 0) {
        world.window("org.example.Editor",
                     {.title = "scratch", .screen = screen, .desktop = desktop});
    }
    // Runs the cleanup to its end on the virtual clock; the outcome is left in the member
    // `result`, which the cleanup changes in place. A failed ASSERT returns from this helper
    // alone, so the calling test still runs its own checks.
    void cleanUp(std::stop_token token = {}) {
        const auto outcome =
            runToEnd(world.clock, cleanUpDesktops(*engine, host, prepared, setup, result, token));
        ASSERT_TRUE(outcome.finished);
        ASSERT_FALSE(outcome.error) << "the cleanup never throws";
    }

    // Declared first because `world` refers into it and `engine` points at what it started.
    // Members are initialized in this order and destroyed in the reverse one.
    EngineWorld fixture;
    SimulatedWorld& world = fixture.world;
    WindowEngine* engine = nullptr;
    SavedSetup setup = SavedSetup::created("Writing", {}, Date{800000000});
    PreparedRestore prepared;
    RestoreResult result;
    RecordingHost host;
};

// One screen names its Desktops by the screen, also where its Desktop changes would apply to
// every screen.
TEST(DesktopCleanup, RemovesTheEmptyExtraDesktopsFromTheLastAndKeepsAnOccupiedOne) {
    // The outcome must be the same both ways: with one screen there is no other screen to share a
    // Desktop with, so the activities still name the screen.
    for (const bool coupled : {false, true}) {
        SCOPED_TRACE(coupled ? "changes apply to every screen" : "Desktops of its own");
        CleanupWorld cleanup;
        cleanup.world.desktop.setDesktopChangesApplyToEveryScreen(coupled);
        const auto before = cleanup.desktops();
        // The setup uses Desktops 1 and 2, which leaves 5, 4 and 3 as extras. With this window the
        // run removes 5, keeps 4 and goes on to remove 3.
        cleanup.windowOn(4);

        cleanup.cleanUp();

        EXPECT_EQ(cleanup.result.desktopCleanup,
                  (DesktopCleanupResult{.removed = 2, .occupied = 1, .unverified = 0}));
        // The kept Desktop 4 is now third in line, but it is recognized by its id, before[3].
        EXPECT_EQ(cleanup.desktops(),
                  (std::vector<std::uint64_t>{before[0], before[1], before[3]}));
        // Going from the last to the first keeps the numbers true while Desktops disappear:
        // removing Desktop 5 leaves 4 and 3 where they were.
        EXPECT_EQ(cleanup.host.activities,
                  (std::vector<Activity>{
                      {"Extra Desktop removed", "Built-in Display · Desktop 5 was empty.", true},
                      {"Extra Desktop kept", "Built-in Display · Desktop 4 still has windows.", {}},
                      {"Extra Desktop removed", "Built-in Display · Desktop 3 was empty.", true},
                  }));
        // The phase is set once for the run, while the preparation text comes once for each of the
        // three candidates, the kept one included.
        EXPECT_EQ(cleanup.host.phases, std::vector{RestoreOverlayPhase::changingDesktops});
        EXPECT_EQ(cleanup.host.preparations,
                  std::vector<std::string>(3, "Checking extra Desktops on Built-in Display…"));
        EXPECT_FALSE(cleanup.world.desktop.isMissionControlShowing());
        EXPECT_EQ(cleanup.world.desktop.openedURLs().size(), 1u)
            << "one overview for the whole run";
    }
}

// Where two screens share their Desktops, a Desktop belongs to no one screen: the run names it
// alone, and handles each workspace once, kept while a window is on it on either screen.
TEST(DesktopCleanup, AWorkspaceOfBothScreensIsKeptForAWindowOnEitherAndTheNextOneStillGoes) {
    // The restored windows sit on Desktop 1 of the first screen and Desktop 2 of the second. As
    // the screens share their Desktops, both numbers are in use on both, and 3 to 5 are the
    // extras.
    for (const int side : {0, 1}) {
        SCOPED_TRACE(side == 0 ? "a window on the first screen" : "a window on the second");
        CleanupWorld cleanup(true);
        cleanup.world.desktop.setDesktopChangesApplyToEveryScreen(true);
        cleanup.windowOn(4, side);

        cleanup.cleanUp();

        // Three extra workspaces on two screens count as three and not as six: two removed and one
        // occupied.
        EXPECT_EQ(cleanup.result.desktopCleanup,
                  (DesktopCleanupResult{.removed = 2, .occupied = 1, .unverified = 0}));
        EXPECT_EQ(cleanup.host.activities,
                  (std::vector<Activity>{
                      {"Extra Desktop removed", "Desktop 5 was empty.", true},
                      {"Extra Desktop kept", "Desktop 4 still has windows.", {}},
                      {"Extra Desktop removed", "Desktop 3 was empty.", true},
                  }));
        EXPECT_EQ(cleanup.host.preparations,
                  std::vector<std::string>(3, "Checking extra Desktops…"));
        EXPECT_EQ(cleanup.desktops(0).size(), 3u);
        EXPECT_EQ(cleanup.desktops(1).size(), 3u);
        EXPECT_FALSE(cleanup.world.desktop.isMissionControlShowing());
    }
}

// Desktop 3 is on screen and is also an extra. The run has to switch to a kept Desktop before it
// can remove it, and it picks Desktop 1, the first kept one, although Desktop 2 is nearer.
TEST(DesktopCleanup, TheDesktopOnScreenIsLeftForTheFirstKeptOneBeforeItGoes) {
    CleanupWorld cleanup;
    const auto before = cleanup.desktops();
    cleanup.world.desktop.showSpace(before[2]);

    cleanup.cleanUp();

    EXPECT_EQ(cleanup.result.desktopCleanup.removed, 3)
        << cleanup.result.desktopCleanup.error.value_or("");
    EXPECT_EQ(cleanup.desktops(), (std::vector<std::uint64_t>{before[0], before[1]}));
    EXPECT_EQ(cleanup.world.desktop.displays()[0].currentSpace, before[0]);
    EXPECT_FALSE(cleanup.world.desktop.isMissionControlShowing());
}

// The setup passed to the cleanup still names Desktops 1 and 2; only the host's copy names 3. Two
// removals, of 5 and 4, show that the host's copy is the one followed. Desktop 3 stays although it
// is empty.
TEST(DesktopCleanup, TheModelsCopyOfTheSetupDecidesWhichDesktopsAreUsed) {
    CleanupWorld cleanup;
    // Since the restore began, the user updated the setup to use Desktop 3 as well.
    auto updated = cleanup.setup;
    auto third = updated.assignments.back();
    // Another window id makes this a third assignment and not a second one for the same window.
    // The app and the screen are kept from the copied assignment.
    third.id = 999;
    third.desktopIndex = 3;
    updated.assignments.push_back(third);
    cleanup.host.modelSetup = updated;

    cleanup.cleanUp();

    EXPECT_EQ(cleanup.result.desktopCleanup.removed, 2);
    EXPECT_EQ(cleanup.desktops().size(), 3u);
}

TEST(DesktopCleanup, StopsWhenTheDesktopServiceRestarts) {
    CleanupWorld cleanup;
    // The window-manager app restarts while the first removal is being reported.
    cleanup.host.onActivity = [&] {
        // The size check makes the restart happen once. The closing report also comes through this
        // hook, but by then there are two activities.
        if (cleanup.host.activities.size() == 1)
            cleanup.world.desktop.restartDesktopService();
    };

    cleanup.cleanUp();

    // The error does not erase the progress: the Desktop removed before the restart is still
    // counted.
    EXPECT_EQ(cleanup.result.desktopCleanup,
              (DesktopCleanupResult{.removed = 1,
                                    .error = "This desktop environment restarted its Desktop "
                                             "service. Extra Desktops were kept."}));
    EXPECT_EQ(cleanup.desktops().size(), 4u) << "the next candidate was not touched";
    ASSERT_EQ(cleanup.host.activities.size(), 2u);
    EXPECT_EQ(
        cleanup.host.activities[1],
        (Activity{
            "Desktop cleanup needs attention",
            "This desktop environment restarted its Desktop service. Extra Desktops were kept.",
            false}));
}

TEST(DesktopCleanup, AFailureOfMissionControlEndsTheRunWithItsSentence) {
    CleanupWorld cleanup;
    // The overview is opened through the workspace and not by the cleanup, so it counts as the
    // user's own. The second that follows is enough for it to show before the cleanup starts.
    cleanup.world.desktop.workspace().openURL(platform::missionControlLocation);
    cleanup.world.clock.advance(seconds(1));

    cleanup.cleanUp();

    EXPECT_EQ(
        cleanup.result.desktopCleanup,
        (DesktopCleanupResult{.error = "Close the workspace overview, then try Restore again."}));
    // The sentence of the failure is used as it is, both as the result's error and as the
    // activity's detail.
    EXPECT_EQ(
        cleanup.host.activities,
        (std::vector<Activity>{{"Desktop cleanup needs attention",
                                "Close the workspace overview, then try Restore again.", false}}));
    EXPECT_TRUE(cleanup.world.desktop.isMissionControlShowing()) << "the user's overview stays";
}

TEST(DesktopCleanup, AStopDuringARemovalStillClosesMissionControl) {
    CleanupWorld cleanup;
    std::stop_source stop;
    // Started and not run to its end, so that the test can step the clock and stop the run halfway
    // through a removal.
    auto outcome = start(cleanUpDesktops(*cleanup.engine, cleanup.host, cleanup.prepared,
                                         cleanup.setup, cleanup.result, stop.get_token()));
    // The workspace overview shows at 0.3 s; the removal waits for it to settle until 0.65 s.
    cleanup.world.clock.advance(seconds(0.5));
    ASSERT_TRUE(cleanup.world.desktop.isMissionControlShowing());
    // At 0.5 s the overview is open but the removal has not been carried out. The stop must
    // therefore leave all five Desktops, and still close the overview that the run opened.
    stop.request_stop();
    cleanup.world.clock.runUntil([&] { return outcome->finished; });

    ASSERT_TRUE(outcome->finished);
    // A stop is not a failure: the result keeps its default values, with no error, and nothing is
    // added to the activities.
    EXPECT_EQ(cleanup.result.desktopCleanup, DesktopCleanupResult{});
    EXPECT_TRUE(cleanup.host.activities.empty());
    EXPECT_FALSE(cleanup.world.desktop.isMissionControlShowing());
    EXPECT_EQ(cleanup.desktops().size(), 5u);
}

// Each case breaks one condition for cleaning up. Those without an error text are passed over in
// silence and leave the result as it was; the others put their sentence in the result. In both
// kinds no activity is added, no phase is set and no overview is opened.
TEST(DesktopCleanup, ChecksBeforeAnythingIsRemoved) {
    struct Case {
        const char* name;
        std::function<void(CleanupWorld&)> arrange;
        std::optional<std::string> error;
    };
    const std::vector<Case> cases{
        {"a restore with a failed window", [](auto& c) { c.result.failed = 1; }, std::nullopt},
        {"a stopped restore", [](auto& c) { c.result.cancelled = true; }, std::nullopt},
        {"a screen plugged in since preparation",
         [](auto& c) { c.world.screen("Desk Monitor", externalFrame); },
         "Screens changed. Extra Desktops were kept."},
        {"screens sharing their Desktops",
         [](auto& c) {
             c.world.screen("Desk Monitor", externalFrame);
             c.world.desktop.setScreensHaveSeparateSpaces(false);
             // Makes the prepared screens match the connected ones again. Otherwise the new screen
             // would count as a changed set of screens, and the case would not get to the setting
             // it is about.
             c.prepared.screenIDs = {c.displayID(0), c.displayID(1)};
             std::sort(c.prepared.screenIDs.begin(), c.prepared.screenIDs.end());
         },
         "Give each screen its own Desktops in your window manager’s workspace settings before "
         "Desktop cleanup."},
        {"no extra Desktops",
         [](auto& c) {
             // Adds assignments for Desktops 3, 4 and 5, with ids 903 to 905. Together with 1 and
             // 2 the setup then uses all five.
             for (std::int64_t used = 3; used <= 5; ++used)
                 c.setup.assignments.push_back({.id = static_cast<std::uint32_t>(900 + used),
                                                .displayID = c.displayID(0),
                                                .desktopIndex = used});
             // The model's copy decides which Desktops are used, so it has to get the new
             // assignments too.
             c.host.modelSetup = c.setup;
         },
         std::nullopt},
    };
    for (const auto& example : cases) {
        CleanupWorld cleanup;
        example.arrange(cleanup);
        // Copied after the case is arranged, because two of the cases change the result
        // themselves.
        const auto expected = cleanup.result;

        cleanup.cleanUp();

        EXPECT_EQ(cleanup.result.desktopCleanup.error, example.error) << example.name;
        EXPECT_EQ(cleanup.result.desktopCleanup.removed, 0) << example.name;
        EXPECT_EQ(cleanup.desktops().size(), 5u) << example.name;
        EXPECT_TRUE(cleanup.host.activities.empty()) << example.name;
        EXPECT_TRUE(cleanup.host.phases.empty()) << example.name;
        EXPECT_TRUE(cleanup.world.desktop.openedURLs().empty()) << example.name;
        if (!example.error) {
            EXPECT_EQ(cleanup.result, expected) << example.name;
        }
    }
}

TEST(DesktopCleanupRunner, ADesktopThatGainsAWindowBeforeTheSecondCheckIsKept) {
    CleanupWorld cleanup;
    const auto before = cleanup.desktops();
    const auto screens = cleanup.engine->displays();
    // Binds Desktops 1 and 2 by their ids, which leaves 3, 4 and 5 as the plan's candidates.
    const DesktopCleanupPlan plan(
        {screens[0].inventory()},
        {DesktopBinding{
             .targetDisplayID = screens[0].id, .targetID = before[0], .preservesOrdinal = true},
         DesktopBinding{
             .targetDisplayID = screens[0].id, .targetID = before[1], .preservesOrdinal = true}});
    std::vector<std::pair<std::int64_t, DesktopOccupancy>> handled;
    // The runner calls this before it checks a candidate. The window set to arrive 0.1 s later is
    // thus missing at Desktop 4's first check and there at its second.
    const auto progress = [&](const DesktopCleanupCandidate& candidate) {
        // The workspace overview is already open from Desktop 5: the first check is at once, the
        // second after 0.35 s of settling.
        if (candidate.desktopIndex == 4)
            cleanup.world.desktop.after(seconds(0.1),
                                        [&](SimulatedDesktop&) { cleanup.windowOn(4); });
    };
    // Called once a candidate has been dealt with, with what was found on it.
    const auto record = [&](const DesktopCleanupCandidate& candidate, DesktopOccupancy found) {
        handled.emplace_back(candidate.desktopIndex, found);
    };
    DesktopCleanupRunner runner(*cleanup.engine);
    const auto outcome = runToEnd(cleanup.world.clock,
                                  runner.run(plan, {screens[0].inventory()}, progress, record, {}));

    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(*outcome.value, (DesktopCleanupResult{.removed = 2, .occupied = 1}));
    // The kept Desktop is reported as well, and finding it occupied does not end the run: Desktop
    // 3 follows.
    EXPECT_EQ(handled, (std::vector<std::pair<std::int64_t, DesktopOccupancy>>{
                           {5, DesktopOccupancy::empty},
                           {4, DesktopOccupancy::occupied},
                           {3, DesktopOccupancy::empty}}));
    EXPECT_EQ(cleanup.desktops(), (std::vector<std::uint64_t>{before[0], before[1], before[3]}));
    EXPECT_FALSE(cleanup.world.desktop.isMissionControlShowing());
}

TEST(DesktopCleanupRunner, AWorkspaceSharedByTheScreensIsRemovedAndCountedOnce) {
    EngineWorld fixture;
    auto& world = fixture.world;
    world.screen("Built-in Display", builtInFrame, 3, platform::simulated::ScreenKind::builtIn);
    world.screen("Desk Monitor", externalFrame, 3);
    world.desktop.setDesktopChangesApplyToEveryScreen(true);
    auto& engine = fixture.startEngine();
    const auto screens = engine.displays();
    std::vector<DesktopInventory> inventories;
    std::vector<DesktopBinding> bindings;
    // Binds the first Desktop of each screen, so that Desktops 2 and 3 are extras on both.
    for (const auto& screen : screens) {
        inventories.push_back(screen.inventory());
        bindings.push_back({.targetDisplayID = screen.id,
                            .targetID = screen.desktops[0].id,
                            .preservesOrdinal = true});
    }
    const DesktopCleanupPlan plan(inventories, bindings, true);
    // The plan still lists a shared workspace once for each screen: two Desktops on two screens
    // make four candidates. It is the runner that brings them down to two removals.
    ASSERT_EQ(plan.candidates.size(), 4u) << "Desktops 2 and 3 of each screen";
    std::vector<DesktopCleanupCandidate> told;
    const auto record = [&](const DesktopCleanupCandidate& candidate, DesktopOccupancy) {
        told.push_back(candidate);
    };

    DesktopCleanupRunner runner(engine);
    const auto outcome =
        runToEnd(world.clock, runner.run(plan, inventories, [](const auto&) {}, record, {}));

    ASSERT_TRUE(outcome.value);
    EXPECT_EQ(*outcome.value, (DesktopCleanupResult{.removed = 2}))
        << "two workspaces went, each from both screens";
    // The record callback is also called once for a workspace, and not again for its twin on the
    // other screen.
    EXPECT_EQ(told.size(), 2u);
    for (const auto& screen : engine.displays())
        EXPECT_EQ(screen.desktops.size(), 1u);
}

} // namespace
} // namespace wynfold
