// Restoring a saved setup through the app model on the simulated desktop: a whole restore with
// its result, status, activity entry, events and report, and "Stop restore" during a retry wait.
// The checks before a restore starts are the restorer's own (RestorerTests.cpp).
#include "Recovery/CommandWorld.h"
#include "Support/ModelWorld.h"
#include "Wynfold/Analytics/UsageAnalytics.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;
using testing::readFile;

// The editor's "Notes" on Desktop 1 and the terminal's "Shell" on Desktop 2 of one screen,
// saved as "Work".
struct ModelRestore : ::testing::Test {
    ModelWorld fixture;
    std::uint32_t notes = 0;
    std::uint32_t shell = 0;
    const Rect notesFrame = Rect::make(100, 100, 800, 600);
    const Rect shellFrame = Rect::make(300, 200, 700, 500);
    SavedSetup work;

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes", 1, notesFrame);
        shell = fixture.open(ModelWorld::terminalID, "Shell", 2, shellFrame);
        fixture.allowAnalytics();
        fixture.storeGuide({{"isPresented", false}});
        auto& model = fixture.startModel();
        work = model.library().saveSetup("Work").value();
        // No setup is current: a setup saved and deleted again leaves none.
        model.library().removeSetup(model.library().saveSetup("Spare").value().id);
        ASSERT_FALSE(model.library().currentSetupID());
    }

    WynfoldModel& model() { return *fixture.model; }
    platform::simulated::SimulatedWindow& window(std::uint32_t id) {
        return *fixture.world.desktop.window(id);
    }

    // Moves both windows away from where "Work" has them.
    void scramble() {
        window(notes).spaces = {fixture.world.desktopID(0, 2)};
        window(notes).frame = Rect::make(20, 40, 600, 400);
        window(shell).spaces = {fixture.world.desktopID(0, 1)};
        model().refresh(OnboardingPreview::keep);
    }

    void runUntilIdle() {
        fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                     platform::seconds(120));
        ASSERT_FALSE(model().status().isBusy());
    }

    std::vector<WynfoldAnalyticsEvent> events() const {
        std::vector<WynfoldAnalyticsEvent> kinds;
        for (const auto& pending : fixture.model->analytics().pending())
            kinds.push_back(pending.event);
        return kinds;
    }
};

TEST_F(ModelRestore, AScrambledSetupIsRestoredAndTheOutcomePublished) {
    scramble();
    const auto reportBefore = std::filesystem::exists(fixture.dataFolder() / "latest-check.json")
                                  ? readFile(fixture.dataFolder() / "latest-check.json")
                                  : std::string();

    std::vector<std::string> statuses;
    QObject::connect(&model().status(), &WorkStatus::lastStatusChanged, &model().status(),
                     [&] { statuses.push_back(model().status().lastStatus()); });
    model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    EXPECT_TRUE(model().status().isBusy());
    EXPECT_TRUE(model().restoreState().restoreProgress());
    runUntilIdle();
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(statuses.front(), "Restoring Work…") << "the window moves say it";

    EXPECT_EQ(window(notes).spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(window(notes).frame, notesFrame);
    EXPECT_EQ(window(shell).spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 2)});
    ASSERT_TRUE(model().restoreState().restoreResult());
    const auto& result = *model().restoreState().restoreResult();
    EXPECT_EQ(result.restored, 2);
    EXPECT_FALSE(result.cancelled);
    EXPECT_TRUE(result.isComplete());
    EXPECT_EQ(model().library().currentSetupID(), work.id);
    EXPECT_EQ(model().status().lastStatus(), result.summary());
    EXPECT_FALSE(model().restoreState().restoreProgress());
    EXPECT_FALSE(model().status().lastError()) << model().status().lastError().value_or("");
    const auto& entry = model().status().activity().front();
    EXPECT_EQ(entry.title, "Restore finished: Work");
    EXPECT_EQ(entry.succeeded, true);
    ASSERT_TRUE(entry.restoreResult);
    EXPECT_EQ(entry.restoreResult->restored, 2);
    const auto sent = events();
    EXPECT_NE(std::ranges::find(sent, WynfoldAnalyticsEvent::restoreStarted), sent.end());
    EXPECT_EQ(sent.back(), WynfoldAnalyticsEvent::restoreCompleted);
    EXPECT_NE(readFile(fixture.dataFolder() / "latest-check.json"), reportBefore);
    EXPECT_TRUE(model().restorer().lastRestoreTrace().isFinished());
}

// What a restore left undone is what its result is there to say: no reading of the desktop
// takes it away, however the windows change. Only a new restore, a setup update saved or undone,
// and the dismiss button do.
TEST_F(ModelRestore, AResultThatNeedsAttentionStaysUntilTheUserActs) {
    scramble();
    fixture.world.desktop.closeWindow(shell);
    model().refresh(OnboardingPreview::keep);
    model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    runUntilIdle();
    ASSERT_TRUE(model().restoreState().restoreResult());
    const auto result = *model().restoreState().restoreResult();
    ASSERT_TRUE(result.needsAttention());
    ASSERT_EQ(result.count(RestoreResultCategory::unavailable), 1);
    ASSERT_EQ(model().library().currentSetupID(), work.id) << "Notes was restored";

    // A window the setup does not hold opens and then grows by a point; Notes moves, then
    // closes. The change checks read every step.
    const auto stranger =
        fixture.open(ModelWorld::terminalID, "Scratch", 1, Rect::make(60, 60, 400, 300));
    fixture.world.clock.advance(platform::seconds(10));
    window(stranger).frame = Rect::make(60, 60, 401, 300);
    fixture.world.clock.advance(platform::seconds(6));
    window(notes).frame = Rect::make(40, 40, 800, 600);
    fixture.world.clock.advance(platform::seconds(6));
    fixture.world.desktop.closeWindow(notes);
    fixture.world.clock.advance(platform::seconds(6));
    EXPECT_TRUE(model().library().currentSetupHasChanges());
    EXPECT_EQ(model().restoreState().restoreResult(), result) << "no reading dismissed it";

    // An update saved, then undone.
    ASSERT_TRUE(model().library().requestSetupUpdate(work.id));
    const auto request = *model().library().setupEditor();
    model().library().prepareSetupUpdate(request);
    ASSERT_TRUE(model().library().confirmSetupUpdate(request));
    model().library().closeSetupEditor();
    EXPECT_FALSE(model().restoreState().restoreResult()) << "an update saved";
    model().restoreState().publish(result);
    ASSERT_TRUE(model().library().undoSetupUpdate());
    EXPECT_FALSE(model().restoreState().restoreResult()) << "an update undone";

    // The dismiss button, and a new restore as it starts.
    model().restoreState().publish(result);
    model().restoreState().dismissResult();
    EXPECT_FALSE(model().restoreState().restoreResult()) << "dismissed";
    model().restoreState().publish(result);
    model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    EXPECT_TRUE(model().status().isBusy());
    EXPECT_FALSE(model().restoreState().restoreResult()) << "a new restore started";
    runUntilIdle();
    EXPECT_TRUE(model().restoreState().restoreResult()) << "and ended with its own";
}

TEST_F(ModelRestore, AStopDuringARetryWaitEndsAtOnceAsStopped) {
    scramble();
    window(notes).ignoresSpaceMoves = true;
    window(shell).ignoresSpaceMoves = true;

    model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    fixture.world.clock.runUntil(
        [&] {
            return std::ranges::any_of(model().status().activity(), [](const ActivityEntry& entry) {
                return entry.title == "Waiting for Terminal";
            });
        },
        platform::seconds(60));
    ASSERT_TRUE(model().status().isBusy());
    const auto stopped = fixture.world.clock.now();
    model().restorer().stopRestore();
    runUntilIdle();

    EXPECT_LT(fixture.world.clock.now() - stopped, platform::seconds(1));
    ASSERT_TRUE(model().restoreState().restoreResult());
    const auto& result = *model().restoreState().restoreResult();
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.restored, 0);
    EXPECT_EQ(result.failed, 2);
    for (const auto& line : result.windows) {
        EXPECT_EQ(line.category, RestoreResultCategory::incomplete);
        EXPECT_EQ(line.reason, "Restore stopped before this window was verified.");
    }
    EXPECT_EQ(model().status().activity().front().title, "Restore stopped: Work");
    EXPECT_EQ(model().status().activity().front().succeeded, false);
    EXPECT_FALSE(model().library().currentSetupID()) << "nothing was placed";
    EXPECT_FALSE(model().restoreState().restoreReview());
    EXPECT_EQ(window(notes).frame, Rect::make(20, 40, 600, 400)) << "returned where it was";
}

TEST_F(ModelRestore, ACancelledReviewCountsEveryWindowNotAttempted) {
    // "Restore options…" asks about every window; both are in place, and the user cancels.
    model().status().say("Setup deleted. Your windows are unchanged.");
    model().restorer().restoreSetup(work, ReviewOptions::everyWindow, RestoreOrigin::user);
    fixture.world.clock.runUntil([&] { return model().restoreState().restoreReview() != nullptr; },
                                 platform::seconds(60));
    ASSERT_TRUE(model().restoreState().restoreReview());
    EXPECT_EQ(model().status().lastStatus(), "Setup deleted. Your windows are unchanged.")
        << "a restore's start sets no status: “Restoring Work…” comes with the moves";
    model().restorer().stopRestore();
    runUntilIdle();

    ASSERT_TRUE(model().restoreState().restoreResult());
    const auto& result = *model().restoreState().restoreResult();
    EXPECT_EQ(result.title(), "Restore stopped");
    EXPECT_EQ(result.summary(), "0 restored · 0 already in place · 2 not attempted");
    EXPECT_EQ(model().status().lastStatus(), result.summary());
    EXPECT_EQ(model().restoreOverlay().state().count, "0 of 2 windows in place");
    EXPECT_EQ(model().status().activity().front().detail, result.summary());
    EXPECT_EQ(window(notes).frame, notesFrame);
}

TEST_F(ModelRestore, AnOpenDetailsPageStaysWhenANewerRestoreEnds) {
    const auto restore = [&] {
        model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
        runUntilIdle();
        return *model().restoreState().restoreResult();
    };
    const auto first = restore();
    model().navigation().showRestoreDetails(first, RestoreResultCategory::alreadyInPlace);
    const auto shown = model().navigation().restoreDetails();

    scramble();
    const auto second = restore();
    ASSERT_NE(second, first);
    EXPECT_EQ(model().navigation().restoreDetails(), shown)
        << "the page the user opened is not replaced by the newer restore's";
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::activity);
}

// Before each window, the move loop reads the screens again, and the app's picture shows them
// from that reading: a Desktop added while "Notes" is placed is in the picture when "Shell" is
// taken up.
TEST_F(ModelRestore, ThePictureShowsTheScreensTheMoveLoopReadBeforeEachWindow) {
    scramble();
    std::vector<std::string> taken;
    std::optional<std::size_t> desktopsAtSecond;
    QObject::connect(&model().restoreState(), &RestoreState::restoreProgressChanged,
                     &model().restoreState(), [&] {
                         const auto& progress = model().restoreState().restoreProgress();
                         if (!progress || !progress->currentWindow ||
                             std::ranges::count(taken, *progress->currentWindow) > 0)
                             return;
                         taken.push_back(*progress->currentWindow);
                         if (taken.size() == 1)
                             fixture.world.desktop.addSpace(1);
                         else if (taken.size() == 2)
                             desktopsAtSecond =
                                 model().picture().displays().front().desktops.size();
                     });

    model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    runUntilIdle();

    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(desktopsAtSecond, 3u);
}

// "Shell" sits on the Desktop not showing, where its window cannot be checked without a visit;
// it is still in place, and no app owes a window.
TEST_F(ModelRestore, ASetupAlreadyInPlaceEndsWithoutWaitingForApps) {
    const auto started = fixture.world.clock.now();
    model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    runUntilIdle();

    ASSERT_TRUE(model().restoreState().restoreResult());
    EXPECT_EQ(model().restoreState().restoreResult()->unchanged, 2);
    const auto& durations = model().restorer().lastRestoreTrace().durations();
    ASSERT_TRUE(durations.contains("recovery"));
    EXPECT_LT(durations.at("recovery"), 0.5) << "no app owed a window";
    // The restore's time is that of its two attempts, one with a visit to "Shell"'s Desktop.
    EXPECT_LT(platform::inSeconds(fixture.world.clock.now() - started),
              durations.at("window_attempts") + 0.5);
}

TEST_F(ModelRestore, TheStartEventFollowsTheSetupsOwnAppOpeningChoice) {
    model().preferences().setOpenClosedApps(true);
    model().library().setAppOpeningPolicy(AppOpeningPolicy::never, work.id);
    const auto setup = model().library().setups().front();

    model().restorer().restoreSetup(setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    runUntilIdle();

    const auto& pending = model().analytics().pending();
    const auto started = std::ranges::find(pending, WynfoldAnalyticsEvent::restoreStarted,
                                           &UsageAnalytics::PendingEvent::event);
    ASSERT_NE(started, pending.end());
    const auto& values = started->properties.values();
    EXPECT_EQ(values.at("open_closed_apps"), false);
    EXPECT_EQ(values.at("window_count"), 2);
    EXPECT_EQ(values.at("screen_count"), 1);
    EXPECT_EQ(model().restoreState().restoreResult()->unchanged, 2) << "nothing had moved";
    EXPECT_EQ(model().library().currentSetupID(), work.id);
}

// Window access removed while a restore waits for the windows it reopens: the run's next reading
// of the desktop learns of it, as every reading of the app does, and the restore is cancelled.
TEST(ModelRestoreAccess, AccessRemovedWhileAppsReopenCancelsTheRestore) {
    testing::CommandWorld world;
    const auto setup = world.model->library().saveSetup("Terminals").value();
    world.close({"Term-A", "Term-B", "Term-C"});

    world.model->restorer().restoreSetup(setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
    world.clock().advance(platform::seconds(0.2));
    world.desktop().setTrusted(false);
    ASSERT_TRUE(world.clock().runUntil([&] { return !world.model->status().isBusy(); },
                                       platform::seconds(300)));

    const auto& result = world.model->restoreState().restoreResult();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->cancelled) << result->summary();
    EXPECT_FALSE(world.model->restoreState().restoreReview());
    EXPECT_FALSE(world.model->picture().hasAccessibility());
}

// While a restore runs, the app's picture follows the windows it reopens and places, so that the
// window list and the setup cards show them before the run ends; Home's overview waits for the
// first setup check after it.
TEST(ModelRestorePicture, ThePictureFollowsTheRestoreWhileHomesOverviewWaits) {
    testing::CommandWorld world;
    auto& model = *world.model;
    const auto setup = model.library().saveSetup("Terminals").value();
    world.close({"Term-A", "Term-B", "Term-C"});
    std::vector<std::vector<AppWindow>> picturesWhileBusy;
    int overviewsWhileBusy = 0;
    QObject::connect(&model.picture(), &DesktopPicture::windowsChanged, &model.picture(), [&] {
        if (model.status().isBusy())
            picturesWhileBusy.push_back(model.picture().windows());
    });
    QObject::connect(&model.picture(), &DesktopPicture::homeScreensChanged, &model.picture(),
                     [&] { overviewsWhileBusy += model.status().isBusy() ? 1 : 0; });

    const auto& result = world.restore(setup);

    EXPECT_EQ(result.restored, 3) << result.summary();
    const auto placed = [&](const std::vector<AppWindow>& windows, const std::string& title) {
        const auto& place = world.places.at(title);
        return std::ranges::any_of(windows, [&](const AppWindow& window) {
            return window.title == title && window.frame == place.frame &&
                   window.spaces ==
                       std::vector<std::uint64_t>{world.fixture.world.desktopID(0, place.desktop)};
        });
    };
    for (const auto* title : {"Term-A", "Term-B", "Term-C"})
        EXPECT_TRUE(std::ranges::any_of(
            picturesWhileBusy, [&](const auto& windows) { return placed(windows, title); }))
            << title << " shows in place before the restore ends";
    EXPECT_EQ(overviewsWhileBusy, 0);
}

} // namespace
} // namespace wynfold
