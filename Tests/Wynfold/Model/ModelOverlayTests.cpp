// The restore overlay as the app model drives it on the simulated desktop: panels through a
// whole restore until they fade out, the engine told their windows, and the animation preview.
#include "Support/ModelWorld.h"
#include "Support/RecordingOverlayPanels.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::seconds;
using testing::ModelWorld;
using testing::RecordingOverlayPanels;

// The editor's "Notes" saved as "Work", moved to the other Desktop since, with overlay panels
// for two screens.
struct ModelOverlay : ::testing::Test {
    ModelWorld fixture;
    // Declared after the fixture and therefore destroyed before it, since the panels use the
    // fixture's clock. The model outlives them for a moment, which is why TearDown takes the
    // factory away first.
    std::unique_ptr<RecordingOverlayPanels> panels;
    std::uint32_t notes = 0;
    SavedSetup work;

    void SetUp() override {
        fixture.oneScreenTwoDesktops();
        notes = fixture.open(ModelWorld::editorID, "Notes", 1);
        auto& model = fixture.startModel();
        panels = std::make_unique<RecordingOverlayPanels>(fixture.world.clock);
        model.restoreOverlay().setPanelFactory(panels.get());
        // Puts away the guide that opens on a first start, so that the restores and previews run
        // without it.
        model.guide().deferOnboarding();
        // Saved while "Notes" is on Desktop 1 and moved to Desktop 2 only afterwards, so a restore
        // has one window to bring back. Saving also makes "Work" the current setup, which the
        // preview test builds on.
        work = model.library().saveSetup("Work").value();
        fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};
    }
    void TearDown() override { fixture.model->restoreOverlay().setPanelFactory(nullptr); }

    WynfoldModel& model() { return *fixture.model; }
};

TEST_F(ModelOverlay, ARestoreShowsPanelsUntilItsOutcomeHasFadedOut) {
    model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(model().status().isBusy());
    EXPECT_EQ(model().restoreOverlay().state().title, "Restoring “Work”");
    EXPECT_EQ(panels->open.size(), 2u);
    // The first call fetches the function the engine was given, the second runs it. It answers
    // with the panels open at that moment, so the same expression is empty once they have closed.
    EXPECT_EQ(model().engine().presentationWindowIDs()(), panels->open)
        << "Desktop checks leave the panels out";

    ASSERT_TRUE(
        fixture.world.clock.runUntil([&] { return !model().status().isBusy(); }, seconds(60)));
    // The end of the work is not the end of the overlay: the panels stay to show the outcome,
    // under the same title as the result.
    ASSERT_TRUE(model().restoreState().restoreResult());
    EXPECT_EQ(model().restoreOverlay().state().outcome, RestoreOverlayOutcome::restored);
    EXPECT_EQ(model().restoreOverlay().state().title,
              model().restoreState().restoreResult()->title());
    EXPECT_FALSE(panels->open.empty());

    // The panels close on the simulated clock, so it has to move on by these 1.98 seconds before
    // they are gone.
    fixture.world.clock.advance(seconds(1.8 + 0.18));
    EXPECT_TRUE(panels->open.empty());
    EXPECT_TRUE(model().engine().presentationWindowIDs()().empty());
}

TEST_F(ModelOverlay, ARestoreWithTheAnimationOffShowsNoOverlay) {
    model().preferences().setShowRestoreAnimation(false);
    model().restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    ASSERT_TRUE(
        fixture.world.clock.runUntil([&] { return !model().status().isBusy(); }, seconds(60)));
    // This counts every opening so far, so it also rules out panels that opened and closed again
    // during the restore.
    EXPECT_EQ(panels->openings, 0);
}

TEST_F(ModelOverlay, ThePreviewPlaysTheCurrentSetupOrTheLiveWindowsAndStopsOnTheSecondPress) {
    model().preferences().setShowRestoreAnimation(false); // the setting governs restores only
    // The same call starts and stops the preview, depending on whether one is playing.
    model().previewRestoreAnimation();
    EXPECT_TRUE(model().restoreOverlay().isPreviewing());
    // The detail names the current setup, and the apps come from its saved windows.
    EXPECT_EQ(model().restoreOverlay().state().detail, "Work");
    EXPECT_EQ(model().restoreOverlay().state().apps,
              std::vector<std::string>{ModelWorld::editorID});
    EXPECT_EQ(panels->open.size(), 2u);

    model().previewRestoreAnimation();
    EXPECT_FALSE(model().restoreOverlay().isPreviewing());
    // Stopping closes the panels at once; the clock has not moved.
    EXPECT_TRUE(panels->open.empty());

    // Without a current setup the live windows' apps play.
    model().library().removeSetup(work.id);
    // Removing the current setup leaves none current and does not pick another, which the fallback
    // below needs.
    ASSERT_FALSE(model().library().currentSetupID());
    model().previewRestoreAnimation();
    EXPECT_EQ(model().restoreOverlay().state().detail, "Your workspace");
    EXPECT_EQ(model().restoreOverlay().state().apps,
              std::vector<std::string>{ModelWorld::editorID});
}

TEST_F(ModelOverlay, NoPreviewWhileBusy) {
    // Work is begun by hand, without a restore, so any panel opened here would be the preview's.
    model().status().beginWork();
    model().previewRestoreAnimation();
    EXPECT_FALSE(model().restoreOverlay().isPreviewing());
    EXPECT_EQ(panels->openings, 0);
}

} // namespace
} // namespace wynfold
