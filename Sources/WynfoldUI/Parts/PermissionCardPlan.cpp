/*
 * Derives all the card's decisions from plain values, without touching a widget or the model, so
 * the same state gives the same plan.
 */
#include "WynfoldUI/Parts/PermissionCardPlan.h"

namespace wynfold::ui {

PermissionCardPlan permissionCardPlan(const PermissionCardState& state) {
    PermissionCardPlan plan;
    plan.granted = state.hasAccessibility;
    plan.symbol = plan.granted ? "checkmark.shield.fill" : "hand.raised.fill";
    plan.status = plan.granted ? "Allowed by this desktop environment" : "Window access required";
    plan.showsSteps = !plan.granted;
    // Both conditions are needed: granted access hides the button even where the placing view
    // wants it.
    plan.showsRequestButton = !plan.granted && state.showsRequestButton;
    plan.requestTitle = accessRequestTitle(state.canOpenWorkspaceSettings);
    plan.checkAgainEnabled = !state.isBusy;
    // Passed on even when access is granted, so an error can show without the steps.
    plan.hint = state.permissionError;
    return plan;
}

std::string accessRequestTitle(bool canOpenWorkspaceSettings) {
    return canOpenWorkspaceSettings ? "Open window manager settings" : "Check window access";
}

} // namespace wynfold::ui
