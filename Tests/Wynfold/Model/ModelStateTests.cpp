// The model's properties and their change effects, and the records it holds for a running
// restore and an open setup editor.
#include "Support/ModelWorld.h"
#include "Support/RecordingOverlayPanels.h"
#include "Wynfold/Analytics/UsageAnalytics.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using testing::ModelWorld;

// Gives each test a started model on one screen with two Desktops. The model belongs to the
// fixture, so the plain pointer is valid while fixture keeps it.
struct ModelState : ::testing::Test {
    ModelWorld fixture;
    WynfoldModel* model = nullptr;

    // The screen has to exist before startModel, because the first refresh during the start reads
    // it.
    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        model = &fixture.startModel();
    }
};

// Two rounds, because a reset that worked for the first start alone would pass a single one. Each
// round ends its work, so that the next one begins idle.
TEST_F(ModelState, EveryStartOfWorkResetsTheChangeTracker) {
    model->guide().deferOnboarding();
    fixture.open(ModelWorld::editorID, "Notes");
    ASSERT_TRUE(model->library().saveSetup("Work"));
    for (int start = 1; start <= 2; ++start) {
        model->library().refreshSetupChanges();
        // Proves that the tracker holds something first. Without this the comparison after
        // beginWork could pass although nothing was reset.
        ASSERT_NE(model->library().setupChangeTracker(), SetupChangeTracker{}) << start;
        model->status().beginWork();
        EXPECT_EQ(model->library().setupChangeTracker(), SetupChangeTracker{}) << start;
        model->status().endWork();
    }
}

TEST_F(ModelState, TurningTheAnimationOffDismissesTheOverlayAndIsStored) {
    // Read beforehand, so the check counts the one dismissal caused by the setting and does not
    // depend on what happened during the start.
    const auto dismissals = model->restoreOverlay().generation();
    model->preferences().setShowRestoreAnimation(false);
    EXPECT_EQ(model->restoreOverlay().generation(), dismissals + 1);
    EXPECT_EQ(fixture.defaults.boolean("showRestoreAnimation"), false);

    model->preferences().setOpenClosedApps(false);
    EXPECT_EQ(fixture.defaults.boolean("openClosedApps"), false);
}

// Follows one restore through its stages: panels open with the progress, close for the review,
// come back with the next progress and close for good when the animation is turned off.
TEST_F(ModelState, TheOverlayFollowsTheProgressAndTheReview) {
    testing::RecordingOverlayPanels panels(fixture.world.clock);
    model->restoreOverlay().setPanelFactory(&panels);
    // Both windows belong to the same app, yet the overlay counts windows and not apps, hence "1
    // of 2" further down.
    const auto setup = SavedSetup{.name = "Work",
                                  .assignments = {SavedAssignment{.id = 1, .bundleID = "a"},
                                                  SavedAssignment{.id = 2, .bundleID = "a"}}};
    model->restoreOverlay().begin(setup);
    model->restoreState().begin(RestoreProgress::starting(setup));
    EXPECT_EQ(panels.open.size(), 2u);

    model->restoreState().openReview(
        std::make_shared<RestoreReviewSession>(RestoreReviewRequest{}));
    EXPECT_TRUE(panels.open.empty()) << "closed while the review is open";
    model->restoreState().closeReview();
    // The panels are looked for after this next progress step, not straight after the review
    // closes.
    model->restoreState().update([](RestoreProgress& progress) { progress.completed = 1; });
    EXPECT_EQ(model->restoreOverlay().state().count, "1 of 2 windows checked");
    EXPECT_EQ(panels.open.size(), 2u);

    // The result is published before the progress ends. With 2 of 2 windows restored, the outcome
    // shown is restored.
    model->restoreState().publish(RestoreResult{.name = "Work", .total = 2, .restored = 2});
    model->restoreState().end();
    EXPECT_EQ(model->restoreOverlay().state().outcome, RestoreOverlayOutcome::restored);

    model->preferences().setShowRestoreAnimation(false);
    EXPECT_TRUE(panels.open.empty());
    // panels is a local and dies before the fixture's model does, so the overlay must let go of
    // its address here.
    model->restoreOverlay().setPanelFactory(nullptr);
}

// Turning the setting off dismisses the overlay for the running restore. The progress step after
// turning it on again would open the panels if the setting alone decided, so the dismissal has to
// outlast the setting.
TEST_F(ModelState, TurningTheAnimationBackOnDuringARestoreDoesNotBringTheOverlayBack) {
    testing::RecordingOverlayPanels panels(fixture.world.clock);
    model->restoreOverlay().setPanelFactory(&panels);
    const auto setup = SavedSetup{.name = "Work"};
    model->restoreOverlay().begin(setup);
    model->restoreState().begin(RestoreProgress::starting(setup));
    model->preferences().setShowRestoreAnimation(false);
    model->preferences().setShowRestoreAnimation(true);
    model->restoreState().update([](RestoreProgress& progress) { progress.completed = 1; });
    EXPECT_TRUE(panels.open.empty());
    model->restoreOverlay().setPanelFactory(nullptr);
}

// Without a running restore, update must neither call up a progress nor send a signal. Afterwards
// begin sends the first signal and update the second, which makes the count 2.
TEST_F(ModelState, AProgressIsChangedOnlyWhileARestoreRuns) {
    QSignalSpy changed(&model->restoreState(), &RestoreState::restoreProgressChanged);
    model->restoreState().update([](RestoreProgress& progress) { progress.completed = 3; });
    EXPECT_FALSE(model->restoreState().restoreProgress()) << "no progress is created";
    EXPECT_EQ(changed.count(), 0);

    model->restoreState().begin(RestoreProgress::starting(SavedSetup{.name = "Work"}));
    model->restoreState().update([](RestoreProgress& progress) { progress.completed = 3; });
    EXPECT_EQ(model->restoreState().restoreProgress()->completed, 3);
    EXPECT_EQ(changed.count(), 2) << "an in-place change notifies like a new value";
}

// Consent is off after this start, so setting it to off is no change. The setter must stop before
// it stores or signals anything, and the absent version shows that no decision was recorded for
// the user.
TEST_F(ModelState, SharingTheSameConsentAgainCallsNothing) {
    QSignalSpy changed(&model->preferences(), &Preferences::shareUsageAnalyticsChanged);
    model->preferences().setShareUsageAnalytics(false);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(fixture.defaults.integer("usageAnalyticsConsentVersion"))
        << "the consent was not written";
}

TEST(ModelConsent, TurningItOnReportsTheStartAndTheGuidesPage) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    // Set before the start and without giving consent, so that the test itself can turn sharing
    // on.
    fixture.distributionBuild = true;
    auto& model = fixture.startModel();
    // The start queued nothing, so the events found below come from turning consent on.
    ASSERT_TRUE(model.analytics().pending().empty());

    model.preferences().setShareUsageAnalytics(true);

    std::vector<WynfoldAnalyticsEvent> sent;
    for (const auto& pending : model.analytics().pending())
        sent.push_back(pending.event);
    // The start is reported late, followed by the page on show, because the guide is open on a
    // first start.
    EXPECT_EQ(sent, (std::vector{WynfoldAnalyticsEvent::appStarted,
                                 WynfoldAnalyticsEvent::onboardingStepViewed}));
    EXPECT_EQ(model.analytics().pending().front().properties.values()["first_analytics_launch"],
              true);
    EXPECT_EQ(fixture.defaults.boolean("hasSharedUsageAnalytics"), true);

    model.preferences().setShareUsageAnalytics(false);
    EXPECT_TRUE(model.analytics().pending().empty()) << "withdrawn consent drops what waits";
}

// The total is the number of saved assignments. One empty assignment is enough to give 1, with no
// window or app named yet.
TEST(ModelRecords, ANewProgressStartsPreparing) {
    const auto setup =
        SavedSetup{.id = UUID::random(), .name = "Work", .assignments = {SavedAssignment{}}};
    const auto progress = RestoreProgress::starting(setup);
    EXPECT_EQ(progress.setupID, setup.id);
    EXPECT_EQ(progress.name, "Work");
    EXPECT_EQ(progress.completed, 0);
    EXPECT_EQ(progress.total, 1);
    EXPECT_EQ(progress.preparation, "Finding apps…");
    EXPECT_EQ(progress.overlayPhase, RestoreOverlayPhase::preparing);
    EXPECT_FALSE(progress.currentWindow);
    EXPECT_FALSE(progress.activeBundleID);
}

// An update names its setup in the title and falls back to the word "setup" when the request
// carries none.
TEST(ModelRecords, EditorTitles) {
    using Mode = SetupEditorRequest::Mode;
    const struct {
        Mode mode;
        std::optional<SavedSetup> setup;
        std::string title;
    } cases[] = {
        {Mode::create, std::nullopt, "Save a setup"},
        {Mode::rename, SavedSetup{.name = "Work"}, "Rename setup"},
        {Mode::update, SavedSetup{.name = "Work"}, "Update “Work”?"},
        {Mode::update, std::nullopt, "Update “setup”?"},
    };
    // The extra parentheses in the loop keep the commas inside the braces from splitting the
    // macro's arguments.
    for (const auto& example : cases)
        EXPECT_EQ((SetupEditorRequest{.mode = example.mode, .setup = example.setup}.title()),
                  example.title);
    // Each request draws its own id, which lets two otherwise equal requests be told apart.
    EXPECT_NE(SetupEditorRequest{}.id, SetupEditorRequest{}.id);
}

} // namespace
} // namespace wynfold
