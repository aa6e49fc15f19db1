/*
 * Turns plain state into the words and flags of the result card, without touching a widget or the
 * model. A busy state decides the card alone; otherwise the first restore's outcome does.
 */
#include "WynfoldUI/Guide/ResultPagePlan.h"

namespace wynfold::ui {

ResultCardPlan resultCardPlan(const ResultCardState& state) {
    ResultCardPlan plan;
    plan.restoreTitle = "Restore " + state.setupName;
    if (state.isBusy) {
        plan.inProgress = true;
        plan.title = "Restoring " + state.setupName + "…";
        // The most specific text wins: preparation first, then currentWindow, then the general
        // sentence.
        plan.detail =
            state.preparation.value_or(state.currentWindow.value_or("Restoring windows…"));
        // Leaves showsRestoreButton false, so the card never offers Restore and Stop at once.
        return plan;
    }
    plan.showsRestoreButton = true;
    // No recorded first restore counts as ready. The running case gets here only when isBusy is
    // false, so it invites a new try as well.
    switch (state.firstRestore.value_or(FirstRestoreState::ready)) {
    case FirstRestoreState::ready:
    case FirstRestoreState::running:
        plan.title = "Test a restore";
        plan.detail = "Move one of your saved windows, then come back here and choose Restore. "
                      "Wynfold will apply the whole setup, bringing your windows back to their "
                      "saved layout.";
        break;
    case FirstRestoreState::unchanged:
        plan.title = "Layout already matches";
        plan.detail = "Move one of your saved windows, then come back and choose Restore to see "
                      "it return.";
        break;
    case FirstRestoreState::needsAttention:
        plan.title = "Retry restore";
        // The summary is put before a second sentence, so it should read as a full sentence
        // itself.
        plan.detail = state.lastSummary
                          ? *state.lastSummary + " You can retry, or finish for now."
                          : "The previous restore was interrupted. Your saved setup is ready to "
                            "try again.";
        break;
    case FirstRestoreState::restored:
        plan.title = "Layout restored";
        plan.detail = "Wynfold restored and verified the saved window layout.";
        plan.showsRestoreButton = false;
        break;
    }
    return plan;
}

std::string savedConfirmation(const std::string& name, std::size_t windowCount) {
    return name + " · " + std::to_string(windowCount) + " windows saved";
}

} // namespace wynfold::ui
