// What the review says is left when the restore placed a window before it opened: a real restore
// on the simulated desktop, whose request the sheet's plan reads as the sheet does.
#include "Support/ModelWorld.h"
#include "WynfoldUI/Review/ReviewSheetPlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using platform::seconds;
using platform::simulated::SimulatedWindow;
using testing::ModelWorld;

// "Work" holds the terminal's "Shell" on the built-in screen and the editor's "Notes" and "Draft"
// on the screen "Studio". Then Shell is closed (the terminal opens it again when asked) and the
// Studio is unplugged for two screens named "Desk": the restore reopens Shell and places it at
// once, then asks which screen takes the two editor windows.
TEST(ReviewRemaining, TheWindowsRemainingAreThoseTheReviewHolds) {
    ModelWorld fixture;
    fixture.oneScreenTwoDesktops();
    auto& desktop = fixture.world.desktop;
    const auto studio = fixture.world.screen("Studio", Rect::make(1440, 0, 1920, 1080), 1);
    const auto deskA = fixture.world.screen("Desk", Rect::make(1440, 0, 1920, 1080), 1);
    const auto deskB = fixture.world.screen("Desk", Rect::make(3360, 0, 1920, 1080), 1);
    desktop.disconnectDisplay(deskA);
    desktop.disconnectDisplay(deskB);
    const auto shell =
        fixture.open(ModelWorld::terminalID, "Shell", 1, Rect::make(20, 30, 500, 300));
    fixture.open(ModelWorld::editorID, "Notes", 1, Rect::make(1600, 100, 800, 600), 1);
    fixture.open(ModelWorld::editorID, "Draft", 1, Rect::make(2000, 300, 800, 600), 1);
    fixture.storeGuide({{"isPresented", false}});
    auto& model = fixture.startModel();
    const auto work = model.library().saveSetup("Work").value();

    desktop.closeWindow(shell);
    desktop.app(ModelWorld::terminalID)
        ->windowsOnReopen.push_back(
            {SimulatedWindow{.frame = Rect::make(300, 200, 500, 300), .title = "Shell"},
             seconds(1)});
    desktop.disconnectDisplay(studio);
    desktop.connectDisplay(deskA);
    desktop.connectDisplay(deskB);
    fixture.world.clock.advance(seconds(1));
    model.refresh(OnboardingPreview::keep);

    model.restorer().restoreSetup(work, ReviewOptions::whenUnclear, RestoreOrigin::user);
    fixture.world.clock.runUntil([&] { return model.restoreState().restoreReview() != nullptr; },
                                 seconds(60));
    ASSERT_TRUE(model.restoreState().restoreReview());
    const auto& request = model.restoreState().restoreReview()->request();
    ASSERT_EQ(request.completedCount, 1) << "Shell was placed before the review opened";
    ASSERT_EQ(request.setup.assignments.size(), 2u) << "Notes and Draft";
    EXPECT_EQ(reviewSheetPlan(request, request.initial, false).subtitle,
              "1 windows in place. 2 remaining.");

    model.restorer().stopRestore();
    fixture.world.clock.runUntil([&] { return !model.status().isBusy(); }, seconds(60));
}

} // namespace
} // namespace wynfold::ui
