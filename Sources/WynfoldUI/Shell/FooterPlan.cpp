/*
 * Turns one ShellState into a complete FooterPlan without touching any widget. The plan starts
 * from the defaults in its struct, and a field changes only when its condition holds, so an
 * untouched field keeps its quiet default. Busy outranks missing access for the indicator, while
 * the access item depends on access first and the guide second.
 */
#include "WynfoldUI/Shell/FooterPlan.h"

namespace wynfold::ui {

FooterPlan footerPlan(const ShellState& state) {
    FooterPlan plan;
    if (state.isBusy)
        plan.indicator = FooterPlan::Indicator::spinner;
    else if (!state.hasAccessibility)
        plan.indicator = FooterPlan::Indicator::missingAccessDot;

    // The links replace the text only while lastStatus still equals the restore's own summary; any
    // later status brings the text back, even with restoreResult set.
    plan.showsResultLinks = !state.isBusy && state.hasAccessibility && state.restoreResult &&
                            state.lastStatus == state.restoreResult->summary();
    if (!plan.showsResultLinks)
        plan.status = state.hasAccessibility
                          ? state.lastStatus
                          : "Allow window access to move and restore your windows.";

    if (!state.hasAccessibility) {
        plan.accessItem = FooterPlan::AccessItem::allowWindowAccess;
    } else if (!state.guideCompleted) {
        plan.accessItem = FooterPlan::AccessItem::finishSetup;
        plan.finishSetupEnabled = !state.isBusy;
    }
    plan.showsStop = state.isBusy;

    const bool onSetupPage =
        state.selectedSection == AppSection::home || state.selectedSection == AppSection::setups;
    // On Home and Setups an undoable update hides the undo of a move; on other pages the same
    // state falls through to hasUndoSnapshot.
    if (onSetupPage && state.setupUpdateToUndo) {
        const auto& name = *state.setupUpdateToUndo;
        plan.undoItem = FooterPlan::UndoItem::undoUpdate;
        plan.undoEnabled = !state.isBusy && !state.hasSetupEditor && !state.hasRestoreReview;
        plan.undoToolTip =
            "Restore the previous saved composition of " + name + ". Your windows stay in place.";
        plan.undoAccessibleName = "Undo update to " + name;
    } else if (state.hasUndoSnapshot) {
        plan.undoItem = FooterPlan::UndoItem::undoMove;
        plan.undoEnabled = !state.isBusy;
    }
    return plan;
}

} // namespace wynfold::ui
