#include "WynfoldUI/Shell/ShellState.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

namespace wynfold::ui {

std::optional<ShellState::Setup> ShellState::currentSetup() const {
    if (!currentSetupID)
        return std::nullopt;
    for (const auto& setup : setups)
        if (setup.id == *currentSetupID)
            return setup;
    return std::nullopt;
}

ShellState readShellState(WynfoldModel& model) {
    ShellState state;
    state.isBusy = model.isBusy();
    state.hasAccessibility = model.hasAccessibility();
    state.desktopBackendAvailable = model.desktopBackendAvailable();
    state.guidePresented = model.onboarding().isPresented();
    state.guideCompleted = model.onboarding().completedAt().has_value();
    state.canShowSettings = model.canShowSettings();
    state.canSaveSetup = model.canSaveSetup();
    state.canUpdateSetupFromMenu = model.canUpdateSetupFromMenu();
    state.workspaceBusyForUpdate = model.isWorkspaceBusyForUpdate();
    state.updateWaitingToRestart = model.appUpdates().isWaitingToRestart();
    state.canCheckForUpdates = model.appUpdates().canRequestCheck();
    state.hasSetupEditor = model.setupEditor().has_value();
    state.hasRestoreReview = model.restoreReview() != nullptr;
    state.hasUndoSnapshot = model.moveTest().undoSnapshot().has_value();
    for (const auto& setup : model.setups())
        state.setups.push_back({setup.id, setup.name});
    if (const auto current = CurrentSetupSelection::resolve(model.currentSetupID(), model.setups()))
        state.currentSetupID = current->id;
    state.restoreProgress = model.restoreProgress();
    state.restoreResult = model.restoreResult();
    state.lastStatus = model.lastStatus();
    state.menuBarNotice = model.menuBarNotice();
    if (const auto setup = model.setupUpdateToUndo())
        state.setupUpdateToUndo = setup->name;
    state.selectedSection = model.selectedSection();
    state.hasRestoreDetails = model.restoreDetails().has_value();
    return state;
}

} // namespace wynfold::ui
