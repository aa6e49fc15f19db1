/*
 * Turns the page's state into the texts and flags it shows, reading nothing else. The notice, the
 * restore row and the empty state are chosen independently, so a page with no setups and no window
 * access gets both its notice and the empty state.
 */
#include "WynfoldUI/Setups/SetupsPagePlan.h"

namespace wynfold::ui {
namespace {

std::optional<SetupsNotice> notice(const SetupsState& state) {
    // Without window access nothing else matters yet, so its notice wins.
    if (!state.hasAccessibility)
        return SetupsNotice{.title = "Allow window access",
                            .detail =
                                "Wynfold needs window access to save and restore your windows.",
                            .symbol = "hand.raised",
                            .reviewAccess = true};
    // Reached only with window access granted. reviewAccess keeps its default of false, so this
    // notice carries no button.
    if (!state.desktopBackendAvailable)
        return SetupsNotice{.title = "Desktop movement is unavailable",
                            .detail = "Your saved setups are safe. This desktop environment does "
                                      "not let Wynfold move windows between Desktops.",
                            .symbol = "exclamationmark.triangle"};
    return std::nullopt;
}

} // namespace

std::string connectedScreensLine(std::int64_t screens, std::int64_t desktops) {
    return std::to_string(screens) + " screens · " + std::to_string(desktops) + " Desktops";
}

SetupsPagePlan setupsPagePlan(const SetupsState& state) {
    SetupsPagePlan plan{.screens = connectedScreensLine(state.screenCount, state.desktopCount),
                        .newSetupEnabled = state.canSaveSetup,
                        .notice = notice(state),
                        .showsEmptyState = state.setups.empty()};
    // A running restore wins over an earlier result, so the two never share the row. The progress
    // details are filled only in this branch, together with RestoreRow::progress.
    if (state.restoreProgress) {
        plan.restoreRow = SetupsPagePlan::RestoreRow::progress;
        plan.progress =
            restoreProgressPlan(*state.restoreProgress, ProgressCaption::countAndStopping);
    } else if (state.hasRestoreResult) {
        plan.restoreRow = SetupsPagePlan::RestoreRow::result;
    }
    return plan;
}

// Only builds the texts from the setup's name; nothing is deleted here.
DeleteConfirmation DeleteConfirmation::of(const SavedSetup& setup) {
    return {.windowTitle = "Delete setup",
            .title = "Delete " + setup.name + "?",
            .message = "Only the saved setup will be removed. Your apps and windows stay where "
                       "they are."};
}

} // namespace wynfold::ui
