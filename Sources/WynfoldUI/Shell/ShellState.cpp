/*
 * Reads the app model once into a plain value, so that the code deciding what the shell shows
 * works from one moment's facts. The current setup is kept only as an ID; its name is looked up
 * later in the list held by the same value. Reading changes nothing in the model, and later
 * changes are seen only by reading again.
 */
#include "WynfoldUI/Shell/ShellState.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

namespace wynfold::ui {

std::optional<ShellState::Setup> ShellState::currentSetup() const {
    if (!currentSetupID)
        return std::nullopt;
    // The ID and the list are separate public fields, so an ID missing from the list is possible;
    // it gives no setup.
    if (const auto* setup = setups.find(*currentSetupID))
        return Setup{setup->id, setup->name};
    return std::nullopt;
}

ShellState readShellState(const WynfoldModel& model) {
    ShellState state;
    state.isBusy = model.status().isBusy();
    state.hasAccessibility = model.picture().hasAccessibility();
    state.desktopBackendAvailable = model.picture().desktopBackendAvailable();
    state.guidePresented = model.guide().onboarding().isPresented();
    state.guideCompleted = model.guide().onboarding().completedAt().has_value();
    state.canShowSettings = model.canShowSettings();
    state.canSaveSetup = model.library().canSaveSetup();
    state.canUpdateSetupFromMenu = model.library().canUpdateSetupFromMenu();
    state.workspaceBusyForUpdate = model.isWorkspaceBusyForUpdate();
    state.updateWaitingToRestart = model.appUpdates().isWaitingToRestart();
    state.canCheckForUpdates = model.appUpdates().canRequestCheck();
    state.updatesConfigured = model.appUpdates().isConfigured();
    state.hasSetupEditor = model.library().setupEditor().has_value();
    state.hasRestoreReview = model.restoreState().restoreReview() != nullptr;
    state.hasUndoSnapshot = model.moveTest().undoSnapshot().has_value();
    state.setups = model.library().setups();
    // The ID comes from the resolved setup, not straight from the library. When nothing resolves,
    // `currentSetupID` stays empty.
    if (const auto current = CurrentSetupSelection::resolve(model.library().currentSetupID(),
                                                            model.library().setups()))
        state.currentSetupID = current->id;
    state.restoreProgress = model.restoreState().restoreProgress();
    state.restoreResult = model.restoreState().restoreResult();
    state.lastStatus = model.status().lastStatus();
    state.menuBarNotice = model.library().menuBarNotice();
    // Only the name is kept; the field stays empty when there is no update to undo.
    if (const auto setup = model.library().setupUpdateToUndo())
        state.setupUpdateToUndo = setup->name;
    state.selectedSection = model.navigation().selectedSection();
    state.hasRestoreDetails = model.navigation().restoreDetails().has_value();
    return state;
}

} // namespace wynfold::ui
