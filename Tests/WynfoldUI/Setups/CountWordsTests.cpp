// The counts of the setup views and the guide at one, as one table: most keep their plural noun
// for every count ("0 of 1 windows matched"), and the few that choose a noun by count say "1 app"
// and "1 window".
#include "WynfoldUI/Guide/ResultPagePlan.h"
#include "WynfoldUI/Guide/SavePagePlan.h"
#include "WynfoldUI/Parts/RestoreProgressPlan.h"
#include "WynfoldUI/Parts/SetupWorkspacePlan.h"
#include "WynfoldUI/Setups/SetupCardPlan.h"
#include "WynfoldUI/Setups/SetupEditorPlan.h"
#include "WynfoldUI/Setups/SetupUpdatePreviewPlan.h"
#include "WynfoldUI/Setups/SetupsPagePlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// Runs a setup in which everything occurs once through the plans of the card, the page, the
// editor, the progress and the guide, and compares the resulting strings in one table. The plans
// used by several rows are made first; the others are made inside the table. Changing a noun rule
// in one of these plans means moving its row to the other group.
TEST(CountWords, OneKeepsThePluralExceptWhereANounIsChosenByCount) {
    // The single assignment supplies every count of one at once: one app, one window, one screen
    // and one saved Desktop.
    const SavedSetup desk{.id = UUID::random(),
                          .name = "Desk",
                          .assignments = {{.id = 1,
                                           .bundleID = "a.Editor",
                                           .appName = "Editor",
                                           .displayID = "S1",
                                           .desktopIndex = 1,
                                           .desktopID = 101,
                                           .windowSize = Size{800, 600}}}};
    // The one Desktop to create is what brings up the card's Desktop note. No match count is
    // given, which leads to "0 of 1" below.
    const SetupsState oneOfEach{
        .screenCount = 1, .desktopCount = 1, .setups = {{.setup = desk, .desktopsToCreate = 1}}};
    const auto card = setupCardPlan(oneOfEach.setups[0], oneOfEach, std::nullopt,
                                    SavedDateFormat("en_US", "UTC"));
    const RestoreProgress progress{.name = "Desk", .total = 1, .preparation = std::nullopt};
    // With no workspace in the plan, at throws and the test fails instead of reading past the end.
    const auto workspace = setupWorkspacePlan(desk, {}, SetupWorkspaceKind::saved).at(0);

    // The pairs own their strings, so text from a plan made inside a row outlives that plan. The
    // last row compares only the first 30 characters, exactly the length of its expected text, and
    // leaves the rest of the line open.
    const std::pair<std::string, std::string> cases[] = {
        // The plural for every count.
        {restoreProgressPlan(progress, ProgressCaption::count).caption, "0 of 1 windows checked"},
        {restoreProgressPlan(progress, ProgressCaption::countAndStopping).caption,
         "0 of 1 windows checked. Stopping keeps completed moves."},
        {setupsPagePlan(oneOfEach).screens, "1 screens · 1 Desktops"},
        {card.matches, "0 of 1 windows matched"},
        {*setupEditorPlan({.mode = SetupEditorRequest::Mode::create},
                          {.screenCount = 1, .desktopCount = 1})
              .screens,
         "1 screens · 1 Desktops connected"},
        {existingSetupRow("Desk", 1, true).count, "1 windows"},
        {savedConfirmation("Desk", 1), "Desk · 1 windows saved"},
        // A noun chosen by count.
        {card.counts, "1 app · 1 window · 1 screen"},
        {*card.desktopNote, "1 Desktop will be created during Restore"},
        {updatedWindowCountLine(1), "1 window in the updated setup. You can undo this update."},
        {workspace.counts, "1 saved Desktop · 1 app"},
        {workspace.desktops.at(0).windows, "1 window"},
        {leftOutWindowsLine({"Editor"})->substr(0, 30), "1 other window needs attention"},
    };
    for (const auto& [shown, expected] : cases)
        EXPECT_EQ(shown, expected);
}

} // namespace
} // namespace wynfold::ui
