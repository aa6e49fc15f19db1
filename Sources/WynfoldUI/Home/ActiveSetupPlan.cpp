/*
 * Turns a HomeState into the texts and flags the card shows, without touching any widget.
 * activeSetupPlan() fills either the active-setup fields or the invitation fields, then adds the
 * notice and the progress, which apply to both. The small helpers each pick the first matching
 * rule, so the order of their checks is part of the result.
 */
#include "WynfoldUI/Home/ActiveSetupPlan.h"

namespace wynfold::ui {
namespace {

// Missing window access outranks a missing Desktop backend: with both absent, only the access
// notice shows.
ActiveSetupPlan::Notice notice(const HomeState& state) {
    if (!state.hasAccessibility)
        return ActiveSetupPlan::Notice::windowAccess;
    if (!state.desktopBackendAvailable)
        return ActiveSetupPlan::Notice::desktopMovement;
    return ActiveSetupPlan::Notice::none;
}

std::string noticeText(ActiveSetupPlan::Notice notice) {
    switch (notice) {
    case ActiveSetupPlan::Notice::windowAccess:
        return "Allow window access to save and restore your workspace.";
    case ActiveSetupPlan::Notice::desktopMovement:
        return "Desktop movement is unavailable in this desktop environment.";
    case ActiveSetupPlan::Notice::none:
        break;
    }
    return {};
}

} // namespace

// A running restore hides every other status, and known changes come before any problem with
// access or the backend. With access, a backend and no changes, but a comparison that is neither
// matching nor unavailable, the last line applies.
HomeStatus homeStatus(const HomeState& state, const UUID& setupID) {
    const auto& tracker = state.setupChangeTracker;
    if (state.isBusy)
        return {"Restoring windows…", "arrow.triangle.2.circlepath"};
    if (state.currentSetupHasChanges)
        return {"Current layout differs from the saved setup", std::nullopt};
    // The tracker may hold a result for a different setup, so a match counts only if its id is the
    // one asked for.
    if (state.hasAccessibility && state.desktopBackendAvailable && tracker.setupID() == setupID &&
        tracker.comparison() == SetupComparison::matching)
        return {"Matches saved setup", "checkmark"};
    if (!state.hasAccessibility)
        return {"Window access is needed", std::nullopt};
    if (!state.desktopBackendAvailable || tracker.comparison() == SetupComparison::unavailable)
        return {"Workspace unavailable", std::nullopt};
    return {"Checking window layout…", std::nullopt};
}

ActiveSetupPlan activeSetupPlan(const HomeState& state) {
    ActiveSetupPlan plan;
    // Fields of the branch not taken keep their defaults: the invitation has Restore and Update
    // disabled, and an active setup has an empty save title.
    if (const auto setup = state.activeSetup()) {
        plan.setupID = setup->id;
        plan.caption = "ACTIVE SETUP";
        plan.title = setup->name;
        plan.status = homeStatus(state, setup->id);
        plan.restoreEnabled = state.canRestoreFromHome;
        plan.restoreToolTip = "Return to the saved composition of " + setup->name;
        plan.updateEnabled = state.canUpdateSetupFromMenu;
    } else {
        const bool hasSetups = !state.setups.empty();
        plan.caption = "SAVED SETUPS";
        plan.title = hasSetups ? "Select a setup" : "Save a setup";
        plan.explanation = hasSetups
                               ? "Restore a saved setup or save the current window layout."
                               : "Save window positions, sizes, screens, and Desktops as a setup.";
        plan.saveTitle = hasSetups ? "Save current setup" : "Save your first setup";
        plan.saveEnabled = state.canSaveSetup;
    }
    plan.notice = notice(state);
    plan.noticeText = noticeText(plan.notice);
    if (state.restoreProgress)
        plan.progress = restoreProgressPlan(*state.restoreProgress, ProgressCaption::count);
    return plan;
}

} // namespace wynfold::ui
