// The second half of a restore on the simulated desktop: windows found in place (at their saved
// frame too where it reaches over their screen's edge), moved, retried
// on the 1-2-4 second schedule, given up and returned to where they were (a return refused too
// says so in the restore's own sentence), found again after their app replaced them, a screen
// change that stops the run, and a stop during a retry wait.
#include "Support/EngineWorld.h"
#include "Support/RecordedRestoreRun.h"
#include "Support/RecordingRestoreHost.h"
#include "Support/RunTask.h"
#include "Support/TestAppIDs.h"
#include "Support/TwoScreens.h"
#include "Wynfold/Restore/DesktopPreparation.h"
#include "Wynfold/Restore/Settling.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::builtInFrame;
using testing::editorID;
using testing::externalFrame;
using testing::RecordingRestoreHost;
using testing::runToEnd;
using testing::start;

const Rect home = Rect::make(100, 100, 800, 600);

// A built-in screen and an external one, two Desktops each; editor windows open on the first
// Desktop of the built-in screen, saved somewhere else (or where they are).
struct RestoreMoves : ::testing::Test {
    testing::EngineWorld fixture;
    std::unique_ptr<RecordingRestoreHost> host;
    // The desktop as the app last read it, before the run.
    std::optional<DesktopReading> picture;
    SavedSetup setup{.id = UUID::random(), .name = "Work"};
    std::map<std::uint32_t, AppWindow> live;
    std::optional<RestoreSession> session;
    std::unique_ptr<testing::RecordedRestoreRun> pipeline;
    PreparedRestore prepared;

    void SetUp() override {
        fixture.world.screen("Built-in Display", builtInFrame, 2,
                             platform::simulated::ScreenKind::builtIn);
        fixture.world.screen("External", externalFrame, 2);
        fixture.world.app(editorID, "Editor");
        auto& engine = fixture.startEngine();
        host = std::make_unique<RecordingRestoreHost>(fixture.world.clock, *fixture.profiles);
        picture = testing::readDesktop(engine);
    }

    std::string screenID(int screen) const {
        return picture->displays()[static_cast<std::size_t>(screen)].id;
    }

    // Opens an editor window at `home` on the built-in screen's first Desktop, saved at `saved`
    // on Desktop `desktopIndex` of `screen`. Returns the live window's number.
    std::uint32_t window(int screen, std::int64_t desktopIndex, Rect saved) {
        const auto number = static_cast<std::uint32_t>(setup.assignments.size() + 1);
        const auto& display = picture->displays()[static_cast<std::size_t>(screen)];
        setup.assignments.push_back(SavedAssignment{
            .id = number,
            .bundleID = editorID,
            .appName = "Editor",
            .displayID = display.id,
            .desktopIndex = desktopIndex,
            .windowSize = saved.size,
            .windowPlacement =
                SavedWindowPlacement{.frame = saved, .usableFrame = display.usableFrame}});
        const auto id = fixture.world.window(
            editorID, {.title = "Window " + std::to_string(number), .frame = home, .desktop = 1});
        picture = testing::readDesktop(*fixture.engine);
        live[number] = *std::ranges::find(picture->windows(), id, &AppWindow::id);
        return id;
    }

    platform::simulated::SimulatedWindow& simulated(std::uint32_t id) {
        return *fixture.world.desktop.window(id);
    }

    // Prepares the matched windows as preparation hands them on, with the run's session.
    void prepare() {
        ASSERT_TRUE(host->storeSetups({setup}));
        testing::startRestoreSession(*fixture.engine, *host, *picture, setup, session);
        std::map<std::string, std::string> mapping{{screenID(0), screenID(0)},
                                                   {screenID(1), screenID(1)}};
        auto outcome = runToEnd(fixture.world.clock,
                                prepareMatchedWindows(restoreRun(), setup, live, mapping));
        outcome.rethrow();
        prepared = *outcome.value;
    }

    // The moves and settling, and the window memory written beside them settled, as the
    // pipeline settles it before it ends.
    void finish(std::stop_token token = {}) {
        runToEnd(fixture.world.clock, finishPreparedRestore(restoreRun(token), prepared, setup))
            .rethrow();
        host->settleSetupWrites();
    }

    // A run of the pipeline on the session, stopped by `token`; it lives until the next one.
    RestoreRun& restoreRun(std::stop_token token = {}) {
        pipeline.reset();
        pipeline = std::make_unique<testing::RecordedRestoreRun>(*fixture.engine, *host, *session,
                                                                 *picture, std::move(token));
        fixture.engine->setTraceSink(&session->trace);
        return pipeline->run;
    }

    std::optional<RestoreWindowResult> line(std::uint32_t saved) const {
        for (const auto& entry : session->result.windows)
            if (entry.id == saved)
                return entry;
        return std::nullopt;
    }

    std::int64_t counter(const std::string& key) const {
        const auto& counters = session->trace.counters();
        const auto found = counters.find(key);
        return found == counters.end() ? 0 : found->second;
    }
};

TEST_F(RestoreMoves, WindowsAlreadyInPlaceAreRecordedWithoutAMoveAndSettlingEndsAtOnce) {
    const auto first = window(0, 1, home);
    window(0, 1, home);
    prepare();
    const auto before = fixture.world.clock.now();

    finish();

    EXPECT_EQ(session->result.unchanged, 2);
    EXPECT_EQ(session->result.restored, 0);
    EXPECT_EQ(host->completedMoves, 0);
    ASSERT_TRUE(line(1));
    EXPECT_EQ(line(1)->category, RestoreResultCategory::alreadyInPlace);
    EXPECT_EQ(line(1)->reason, "Already in place on Desktop 1, Built-in Display.");
    EXPECT_EQ(simulated(first).frame, home);
    EXPECT_LT(fixture.world.clock.now() - before, platform::seconds(0.2)) << "no settling sleep";
    EXPECT_EQ(session->successfulWindows.size(), 2u);
    EXPECT_TRUE(session->trace.milestones().contains("first_window_seconds"));
}

TEST_F(RestoreMoves, AWindowAtItsSavedFrameAcrossItsScreensEdgeStaysWhereItIs) {
    // Both saved reaching over the external screen's left edge, where the restore's geometry
    // would push them inside; a window manager may keep a window from going there. The first
    // stands at its saved frame, the second elsewhere on its Desktop.
    const auto saved = Rect::make(1300, 200, 400, 300);
    const auto atSavedFrame = window(1, 1, saved);
    const auto elsewhere = window(1, 1, saved);
    const std::pair<std::uint32_t, Rect> frames[] = {{atSavedFrame, saved},
                                                     {elsewhere, Rect::make(1600, 300, 400, 300)}};
    for (const auto& [id, frame] : frames) {
        simulated(id).frame = frame;
        simulated(id).spaces = {fixture.world.desktopID(1, 1)};
    }
    picture = testing::readDesktop(*fixture.engine);
    for (auto& [number, matched] : live)
        matched = *std::ranges::find(picture->windows(), matched.id, &AppWindow::id);
    prepare();

    finish();

    ASSERT_TRUE(line(1) && line(2));
    EXPECT_EQ(line(1)->category, RestoreResultCategory::alreadyInPlace) << line(1)->reason;
    EXPECT_EQ(simulated(atSavedFrame).frame, saved) << "not moved";
    EXPECT_EQ(line(2)->category, RestoreResultCategory::restored) << line(2)->reason;
    EXPECT_EQ(simulated(elsewhere).frame, Rect::make(1440, 200, 400, 300))
        << "wholly on its screen";
    EXPECT_EQ(host->completedMoves, 1);
}

TEST_F(RestoreMoves, AWindowGoesToItsSavedDesktopScreenAndFrame) {
    const auto saved = Rect::make(1600, 200, 900, 700);
    const auto id = window(1, 2, saved);
    prepare();

    finish();

    EXPECT_EQ(session->result.restored, 1);
    EXPECT_EQ(host->completedMoves, 1);
    EXPECT_EQ(simulated(id).spaces, std::vector<std::uint64_t>{fixture.world.desktopID(1, 2)});
    EXPECT_EQ(simulated(id).frame, saved);
    EXPECT_EQ(line(1)->category, RestoreResultCategory::restored);
    EXPECT_EQ(line(1)->reason, "Restored to Desktop 2, External.");
    EXPECT_EQ(host->writes().back().front().assignments[0].lastMatchedWindow->id, id)
        << "the restore remembers the window";
}

TEST_F(RestoreMoves, AMoveThatFailsTwiceSucceedsOnTheThirdAttemptOneAndTwoSecondsLater) {
    const auto id = window(0, 2, home);
    simulated(id).ignoresSpaceMoves = true;
    prepare();

    std::vector<platform::Instant> retries;
    auto run = start(finishPreparedRestore(restoreRun(), prepared, setup));
    fixture.world.clock.runUntil(
        [&] {
            if (static_cast<std::size_t>(counter("window_retries")) > retries.size())
                retries.push_back(fixture.world.clock.now());
            // Once the second attempt failed, the app accepts the next one.
            if (retries.size() == 1 && !session->pending.empty())
                simulated(id).ignoresSpaceMoves = false;
            return run->finished;
        },
        platform::seconds(60));
    run->rethrow();

    ASSERT_EQ(retries.size(), 2u);
    EXPECT_EQ(session->result.restored, 1);
    EXPECT_EQ(session->result.failed, 0);
    EXPECT_EQ(simulated(id).spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 2)});
    EXPECT_EQ(line(1)->category, RestoreResultCategory::restored);
    const auto waiting =
        std::ranges::find(host->activity, "Waiting for Editor", &ActivityEntry::title);
    ASSERT_NE(waiting, host->activity.end());
    EXPECT_EQ(waiting->detail,
              "The window did not reach its saved Desktop. Retrying the existing window "
              "automatically.");
    EXPECT_EQ(std::ranges::count(host->activityTitles(), std::string("Waiting for Editor")), 1)
        << "only the first failure is logged";
    EXPECT_EQ(host->activity.back().title, "Editor recovered");
    // The retries come at least 1 s and 2 s after the failures before them.
    EXPECT_GE(retries[1] - retries[0], platform::seconds(2));
}

TEST_F(RestoreMoves, AWindowThatNeverReachesItsDesktopIsGivenUpAndReturned) {
    const auto id = window(1, 2, Rect::make(1600, 200, 900, 700));
    simulated(id).ignoresSpaceMoves = true;
    prepare();

    finish();

    EXPECT_EQ(counter("window_retries"), 3) << "four attempts in all";
    EXPECT_EQ(session->result.failed, 1);
    EXPECT_EQ(session->result.restored, 0);
    ASSERT_TRUE(line(1));
    EXPECT_EQ(line(1)->category, RestoreResultCategory::incomplete);
    EXPECT_EQ(line(1)->reason.rfind("The window did not reach its saved Desktop.", 0), 0u)
        << line(1)->reason;
    EXPECT_EQ(host->activity.back().title, "Editor could not be restored");
    EXPECT_EQ(host->activity.back().succeeded, false);
    EXPECT_EQ(simulated(id).spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(simulated(id).frame, home) << "back where it was before the restore";
    EXPECT_TRUE(session->pending.empty());
}

TEST_F(RestoreMoves, AReturnRefusedAsWellIsToldInTheRestoresOwnSentence) {
    // Every position the window manager is asked for, it gives 30 points further right.
    const auto id = window(0, 1, Rect::make(200, 150, 800, 600));
    simulated(id).moveOffset = Point{30, 0};
    prepare();

    finish();

    ASSERT_TRUE(line(1));
    EXPECT_EQ(line(1)->category, RestoreResultCategory::incomplete);
    EXPECT_EQ(line(1)->reason,
              "The window manager kept this window from its saved position, size, or Desktop. "
              "Check the window manager’s settings for this window, then try again. Returning it "
              "to its previous location also failed: The window manager kept this window from "
              "its saved position, size, or Desktop. Check the window manager’s settings for this "
              "window, then try again.");
}

TEST_F(RestoreMoves, AWindowTheAppReplacesWhileSettlingIsFoundAgainInPlace) {
    const auto id = window(0, 2, home);
    prepare();
    // A freshly started app keeps settling going for 3 seconds after its window is in place.
    session->startupBundles.insert(editorID);
    // The app reopens the window as soon as it reached its Desktop, as apps that restore their
    // own state do.
    auto run = start(finishPreparedRestore(restoreRun(), prepared, setup));
    std::optional<std::uint32_t> replacement;
    fixture.world.clock.runUntil(
        [&] {
            if (!replacement && session->result.restored == 1)
                replacement = fixture.world.desktop.replaceWindow(id);
            return run->finished;
        },
        platform::seconds(60));
    run->rethrow();

    ASSERT_TRUE(replacement);
    EXPECT_EQ(session->result.restored, 0) << "the first success was withdrawn";
    EXPECT_EQ(session->result.unchanged, 1) << "the new window opened where the old one was";
    EXPECT_EQ(host->completedMoves, 1) << "the first window's move alone";
    EXPECT_EQ(session->successfulWindows.at(1).id, *replacement);
    EXPECT_TRUE(session->needsRematch.empty());
    EXPECT_EQ(simulated(*replacement).spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 2)});
    ASSERT_TRUE(line(1));
    EXPECT_EQ(line(1)->category, RestoreResultCategory::alreadyInPlace);
    EXPECT_EQ(line(1)->reason, "Already in place on Desktop 2, Built-in Display.");
    EXPECT_EQ(session->result.windows.size(), 1u);
}

TEST_F(RestoreMoves, AScreenUnpluggedMidRestoreStopsTheRunWithItsReason) {
    window(0, 2, home);
    window(0, 2, Rect::make(200, 150, 700, 500));
    prepare();
    // Unplugged while the first window is being moved.
    fixture.world.desktop.after(platform::seconds(0.01),
                                [](auto& desktop) { desktop.disconnectDisplay(1); });

    finish();

    EXPECT_EQ(session->result.preparationError,
              "The screen or Desktop configuration changed. Restore again to continue with the "
              "remaining windows.");
    EXPECT_LE(session->result.windows.size(), 1u) << "the second window was not taken up";
    EXPECT_FALSE(session->queue.attempted().contains(2));
}

TEST_F(RestoreMoves, StopDuringARetryWaitEndsAtOnceWithThePendingWindowsInTheResult) {
    const auto first = window(0, 2, home);
    const auto second = window(0, 2, Rect::make(200, 150, 700, 500));
    simulated(first).ignoresSpaceMoves = true;
    simulated(second).ignoresSpaceMoves = true;
    prepare();
    std::stop_source stop;
    auto run = start(finishPreparedRestore(restoreRun(stop.get_token()), prepared, setup));
    fixture.world.clock.runUntil([&] { return session->pending.size() == 2; },
                                 platform::seconds(60));
    ASSERT_EQ(session->pending.size(), 2u);
    const auto stopped = fixture.world.clock.now();

    stop.request_stop();
    fixture.world.clock.runUntil([&] { return run->finished; }, platform::seconds(60));
    run->rethrow();

    EXPECT_LT(fixture.world.clock.now() - stopped, platform::seconds(1)) << "no retry waited for";
    EXPECT_EQ(session->result.failed, 2);
    for (const std::uint32_t saved : {1u, 2u}) {
        ASSERT_TRUE(line(saved));
        EXPECT_EQ(line(saved)->category, RestoreResultCategory::incomplete);
        EXPECT_EQ(line(saved)->reason, "Restore stopped before this window was verified.");
    }
    EXPECT_TRUE(session->pending.empty());
    EXPECT_EQ(simulated(first).frame, home) << "returned even though the restore was stopped";
}

} // namespace
} // namespace wynfold
