// The restore overlay's controller on the virtual clock, with panels that need no display: what
// the card says during and after a restore and a preview, when panels open and close, and that
// a delayed step of an earlier restore never touches a newer one.
#include "Platform/Time/VirtualClock.h"
#include "Support/RecordingOverlayPanels.h"
#include "Wynfold/Overlay/RestoreOverlayController.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::seconds;
using testing::RecordingOverlayPanels;

// Plays restores and previews against the controller and compares its state with what the
// recording panels were last shown. A run goes through `begin`, one or more `update` calls and
// `finish`; a preview needs a single call and then moves on with the clock alone. Time passes only
// when a test advances the clock, so holds, fades and steps can be checked just before and just
// after they are due. The fixture's `setup` feeds both the start of a run and its progress, so a
// test that wants other apps replaces it before starting.
SavedSetup setupWithApps(std::vector<std::string> bundleIDs) {
    SavedSetup setup{.name = "Work"};
    // Ids count up per entry, so a repeated app still gives separate assignments: for "A", "B",
    // "A" they are 1, 2 and 3.
    std::uint32_t id = 1;
    for (auto& bundleID : bundleIDs)
        setup.assignments.push_back(SavedAssignment{.id = id++, .bundleID = std::move(bundleID)});
    return setup;
}

// Declaration order matters: panels and controller are both built from the clock, and the
// controller is given the address of the panels, which therefore have to outlive it.
struct OverlayController : ::testing::Test {
    platform::VirtualClock clock;
    RecordingOverlayPanels panels{clock};
    RestoreOverlayController overlay{clock};
    SavedSetup setup = setupWithApps({"a", "b"});

    OverlayController() { overlay.setPanelFactory(&panels); }

    // Starts from the current `setup` on each call, so the progress fits the setup in use even
    // after a test has replaced it.
    RestoreProgress progress(std::int64_t completed = 0) const {
        auto progress = RestoreProgress::starting(setup);
        progress.completed = completed;
        return progress;
    }

    // A restore of `setup` that has shown its first progress.
    void startRestore() {
        overlay.begin(setup);
        // `begin` alone opens nothing; this first progress is what brings up the panels.
        overlay.update(progress(), RestoreOverlayController::Review::closed);
    }
};

TEST_F(OverlayController, ARestoreShowsTheFirstSixDistinctAppsOnceItsFirstProgressArrives) {
    // Nine entries: the second "A" and the empty ID drop out, which leaves A to G. That is seven,
    // so "G" is cut off.
    setup = setupWithApps({"A", "B", "A", "", "C", "D", "E", "F", "G"});
    // Away from the clock's start, so `startedAt` has to be the time of `begin` and not a default.
    clock.advance(seconds(3));
    overlay.begin(setup);
    EXPECT_EQ(overlay.state().apps, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(overlay.state().startedAt, clock.now());
    EXPECT_TRUE(panels.open.empty()) << "nothing shows before the first progress";

    overlay.update(progress(), RestoreOverlayController::Review::closed);
    EXPECT_EQ(panels.open.size(), 2u) << "one panel per screen";
    EXPECT_EQ(overlay.windowIDs(), panels.open);
    EXPECT_EQ(panels.shown, overlay.state());
}

TEST_F(OverlayController, TheProgressGivesTheCardsLines) {
    struct Case {
        std::optional<std::string> preparation;
        std::optional<std::string> currentWindow;
        std::int64_t completed;
        std::int64_t total;
        std::string detail;
        std::string count;
    };
    // A preparation text wins over the window's name, and a general line stands in when both are
    // missing. The count is capped at the total, so 14 of 12 reads "12 of 12", and a total of 1
    // takes the singular "window".
    const Case cases[] = {
        {"Finding apps…", "Notes", 3, 12, "Finding apps…", "3 of 12 windows checked"},
        {std::nullopt, "Notes", 14, 12, "Notes", "12 of 12 windows checked"},
        {std::nullopt, std::nullopt, 0, 1, "Restoring windows…", "0 of 1 window checked"},
    };
    // Started once, outside the loop, so the number of openings at the end shows whether an update
    // opened panels again.
    startRestore();
    for (const auto& each : cases) {
        auto shown = progress(each.completed);
        shown.total = each.total;
        shown.preparation = each.preparation;
        shown.currentWindow = each.currentWindow;
        shown.activeBundleID = "b";
        overlay.update(shown, RestoreOverlayController::Review::closed);
        EXPECT_EQ(overlay.state().title, "Restoring “Work”");
        EXPECT_EQ(overlay.state().detail, each.detail);
        EXPECT_EQ(overlay.state().count, each.count);
        EXPECT_EQ(overlay.state().activeBundleID, "b");
        EXPECT_EQ(panels.shown, overlay.state()) << "the open panels follow every change";
    }
    EXPECT_EQ(panels.openings, 1) << "open panels stay open";
}

TEST_F(OverlayController, AReviewClosesThePanelsAndTheNextProgressOpensNewOnes) {
    startRestore();
    const auto before = overlay.windowIDs();
    const auto startedAt = overlay.state().startedAt;

    // The argument alone closes the panels here, as this progress is not in the review phase. The
    // next update is the reverse: the phase says reviewing while the argument says closed.
    overlay.update(progress(), RestoreOverlayController::Review::open);
    EXPECT_TRUE(overlay.windowIDs().empty());
    EXPECT_TRUE(panels.open.empty());
    auto reviewing = progress();
    reviewing.overlayPhase = RestoreOverlayPhase::reviewing;
    overlay.update(reviewing, RestoreOverlayController::Review::closed);
    EXPECT_TRUE(panels.open.empty()) << "the review phase closes them as well";

    // Time passes while no panel is open, so a start time taken again on reopening would differ
    // from the one kept above.
    clock.advance(seconds(5));
    overlay.update(progress(1), RestoreOverlayController::Review::closed);
    EXPECT_EQ(panels.open.size(), 2u);
    EXPECT_NE(overlay.windowIDs(), before) << "new panels, which fade in again";
    EXPECT_EQ(overlay.state().startedAt, startedAt) << "the animation goes on where it was";
}

TEST_F(OverlayController, TheOutcomeStaysForItsHoldAndTheFadeOutThenThePanelsClose) {
    struct Case {
        RestoreResult result;
        RestoreOverlayOutcome outcome;
        std::string detail;
        std::string count;
    };
    // Windows in place are restored plus unchanged: 9 + 1 gives "10 of 12". Extra Desktops are
    // occupied plus unverified: 1 + 1 gives 2 and the plural. A cancelled run counts as stopped,
    // whether one window was restored or none.
    const Case cases[] = {
        {{.name = "Work",
          .total = 12,
          .restored = 9,
          .unchanged = 1,
          .desktopCleanup = {.occupied = 1}},
         RestoreOverlayOutcome::needsAttention,
         "See the restore result in Wynfold.",
         "10 of 12 windows in place · 1 extra Desktop kept"},
        {{.name = "Work",
          .total = 12,
          .restored = 9,
          .unchanged = 1,
          .desktopCleanup = {.occupied = 1, .unverified = 1}},
         RestoreOverlayOutcome::needsAttention,
         "See the restore result in Wynfold.",
         "10 of 12 windows in place · 2 extra Desktops kept"},
        {{.name = "Work", .total = 2, .restored = 2},
         RestoreOverlayOutcome::restored,
         "Window layout restored.",
         "2 of 2 windows in place"},
        {{.name = "Work", .total = 2, .restored = 1, .cancelled = true},
         RestoreOverlayOutcome::stopped,
         "See the restore result in Wynfold.",
         "1 of 2 windows in place"},
        {{.name = "Work", .total = 2, .cancelled = true},
         RestoreOverlayOutcome::stopped,
         "See the restore result in Wynfold.",
         "0 of 2 windows in place"},
    };
    for (const auto& each : cases) {
        // The same controller serves all cases, so each run also shows that the one before left
        // nothing that hinders it.
        startRestore();
        // Sets the stop time apart from the start time.
        clock.advance(seconds(2));
        overlay.finish(each.result);
        EXPECT_FALSE(overlay.isRestoring());
        EXPECT_EQ(overlay.state().outcome, each.outcome);
        EXPECT_EQ(overlay.state().title, each.result.title());
        EXPECT_EQ(overlay.state().detail, each.detail);
        EXPECT_EQ(overlay.state().count, each.count);
        EXPECT_EQ(overlay.state().stoppedAt, clock.now());
        EXPECT_EQ(panels.shown, overlay.state());

        // The panels are to close between 1.97 s and 1.99 s after the finish: a hold of 1.8 s and
        // then the fade. Checking on both sides of that moment catches closing too early as well
        // as too late.
        clock.advance(seconds(1.8 + 0.17));
        EXPECT_EQ(overlay.windowIDs().size(), 2u) << "listed through the hold and the fade";
        clock.advance(seconds(0.02));
        EXPECT_TRUE(overlay.windowIDs().empty()) << each.count;
        EXPECT_TRUE(panels.open.empty());
    }
}

TEST_F(OverlayController, TheOutcomeReopensPanelsThatAReviewClosed) {
    startRestore();
    overlay.update(progress(), RestoreOverlayController::Review::open);
    // Skipping both windows by choice is still not a restored layout, so the outcome asks for
    // attention.
    overlay.finish(RestoreResult{.name = "Work", .total = 2, .skipped = 2, .skippedByChoice = 2});
    EXPECT_EQ(panels.open.size(), 2u);
    EXPECT_EQ(overlay.state().outcome, RestoreOverlayOutcome::needsAttention);
}

TEST_F(OverlayController, ARunThatEndsWithoutAResultRemovesTheOverlayAtOnce) {
    startRestore();
    // Kept to show that even an end without a result raises the generation.
    const auto generation = overlay.generation();
    overlay.finish(std::nullopt);
    EXPECT_TRUE(panels.open.empty());
    EXPECT_GT(overlay.generation(), generation);
}

TEST_F(OverlayController, ANewRestoreWithinTheHoldKeepsItsPanels) {
    startRestore();
    overlay.finish(RestoreResult{.name = "Work", .total = 2, .restored = 2});
    // One second into a hold of 1.8 s, so the first run's dismissal is still pending when the next
    // run starts.
    clock.advance(seconds(1));

    setup = setupWithApps({"c"});
    startRestore();
    const auto newer = overlay.windowIDs();
    // Far beyond the moment the old dismissal was due; the new run has not finished, so nothing of
    // its own may close the panels either.
    clock.advance(seconds(10));
    EXPECT_EQ(overlay.windowIDs(), newer) << "the old dismissal neither fades nor closes them";
    EXPECT_EQ(panels.open, newer);
    EXPECT_EQ(overlay.state().apps, std::vector<std::string>{"c"});
}

TEST_F(OverlayController, AfterADismissalTheRestOfTheRunShowsNothing) {
    startRestore();
    overlay.dismiss(); // the animation setting turned off, or the screens changed
    EXPECT_TRUE(panels.open.empty());

    // Progress would normally open panels that are closed, as it does after a review. After a
    // dismissal neither progress nor a result does, and no outcome is set.
    overlay.update(progress(1), RestoreOverlayController::Review::closed);
    overlay.finish(RestoreResult{.name = "Work", .total = 2, .restored = 2});
    EXPECT_TRUE(panels.open.empty());
    EXPECT_EQ(overlay.state().outcome, std::nullopt);
}

TEST_F(OverlayController, APreviewStepsThroughTheAppsEndsRestoredAndFadesOut) {
    QSignalSpy previewing(&overlay, &RestoreOverlayController::isPreviewingChanged);
    // The repeated "a" is dropped, so the preview has three steps and not four.
    overlay.preview("Work", {"a", "b", "a", "c"});
    EXPECT_TRUE(overlay.isPreviewing());
    EXPECT_EQ(overlay.state().title, "Animation preview");
    EXPECT_EQ(overlay.state().detail, "Work");
    EXPECT_EQ(overlay.state().count, "Windows remain unchanged");
    EXPECT_EQ(panels.open.size(), 2u);

    std::vector<std::optional<std::string>> active;
    for (int step = 0; step < 3; ++step) {
        // Each step lasts 0.85 s: "a" is active at 0.85 s, "b" at 1.7 s and "c" at 2.55 s.
        clock.advance(seconds(0.85));
        active.push_back(overlay.state().activeBundleID);
    }
    EXPECT_EQ(active, (std::vector<std::optional<std::string>>{"a", "b", "c"}));
    EXPECT_EQ(panels.shown, overlay.state());

    // The ending takes 1.2 s from the last app. At 1.19 s there is no outcome yet, and the last
    // 0.01 s brings it.
    clock.advance(seconds(1.19));
    EXPECT_EQ(overlay.state().outcome, std::nullopt);
    clock.advance(seconds(0.01));
    EXPECT_EQ(overlay.state().outcome, RestoreOverlayOutcome::restored);
    EXPECT_EQ(overlay.state().title, "Preview complete");
    EXPECT_EQ(overlay.state().detail, "Restore animation preview");

    clock.advance(seconds(1.8 + 0.17));
    EXPECT_TRUE(overlay.isPreviewing()) << "until the fade-out has ended";
    clock.advance(seconds(0.02));
    EXPECT_FALSE(overlay.isPreviewing());
    EXPECT_TRUE(panels.open.empty());
    // One change when the preview starts and one when it ends; the outcome in between does not
    // count as the end.
    EXPECT_EQ(previewing.count(), 2);
}

TEST_F(OverlayController, APreviewWithoutAppsShowsItsOutcomeAfterItsEnding) {
    overlay.preview("Your workspace", {});
    // With no app to step through, the ending of 1.2 s starts at once.
    clock.advance(seconds(1.2));
    EXPECT_EQ(overlay.state().title, "Preview complete");
    EXPECT_TRUE(overlay.state().apps.empty());
}

TEST_F(OverlayController, WithoutPanelsTheStateStillFollowsTheRestore) {
    // Takes away the factory that the fixture set. The state has to reach its outcome all the
    // same, with no window listed and no panel opened.
    overlay.setPanelFactory(nullptr);
    startRestore();
    overlay.finish(RestoreResult{.name = "Work", .total = 2, .restored = 2});
    EXPECT_EQ(overlay.state().outcome, RestoreOverlayOutcome::restored);
    EXPECT_TRUE(overlay.windowIDs().empty());
    EXPECT_EQ(panels.openings, 0);
}

} // namespace
} // namespace wynfold
