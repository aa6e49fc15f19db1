#include "WynfoldUI/Shell/ShellActions.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Setups/SetupEditorRequest.h"

namespace wynfold::ui {

ShellActions::ShellActions(WynfoldModel& model, Hooks hooks)
    : model_(model)
    , hooks_(std::move(hooks)) {}

void ShellActions::run(TrayCommand command, const std::optional<UUID>& setupID) {
    switch (command) {
    case TrayCommand::none:
        return;
    case TrayCommand::openWindow:
        return openWynfold();
    case TrayCommand::showRestore:
        return showRestore();
    case TrayCommand::stopRestore:
        return stopOperation();
    case TrayCommand::allowWindowAccess:
        return allowWindowAccess();
    case TrayCommand::restoreSetup:
        if (setupID)
            restoreSetup(*setupID);
        return;
    case TrayCommand::updateCurrentSetup:
    case TrayCommand::updateSetup:
        if (setupID)
            updateSetup(*setupID);
        return;
    case TrayCommand::undoSetupUpdate:
        return undoSetupUpdate();
    case TrayCommand::settings:
        return settings();
    case TrayCommand::checkForUpdates:
        return checkForUpdates();
    case TrayCommand::sendFeedback:
        return sendFeedback();
    case TrayCommand::quit:
        return quit();
    }
}

void ShellActions::openWynfold() {
    if (model_.canShowSettings()) {
        model_.setSelectedSection("Home");
        if (!model_.isBusy())
            model_.refresh(OnboardingPreview::renew);
    }
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::showRestore() {
    model_.setSelectedSection("Setups");
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::stopOperation() {
    model_.stopRestore();
}

void ShellActions::allowWindowAccess() {
    hooks_.showMainWindow(Activation::bringToFront);
    model_.setShowPermissionHelp(true);
}

void ShellActions::restoreSetup(const UUID& setupID) {
    hooks_.showMainWindow(Activation::showOnly);
    for (const auto& setup : model_.setups())
        if (setup.id == setupID) {
            // A copy: the restore may replace the list it came from.
            const auto chosen = setup;
            model_.restoreSetup(chosen, ReviewOptions::whenUnclear, RestoreOrigin::user);
            return;
        }
}

void ShellActions::updateSetup(const UUID& setupID) {
    (void)model_.requestSetupUpdate(setupID);
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::undoSetupUpdate() {
    if (!model_.undoSetupUpdate())
        hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::settings() {
    if (model_.canShowSettings()) {
        model_.setSettingsSection(SettingsSection::general);
        model_.setSelectedSection("Settings");
    }
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::checkForUpdates() {
    if (model_.canShowSettings()) {
        model_.setSettingsSection(SettingsSection::general);
        model_.setSelectedSection("Settings");
    }
    hooks_.showMainWindow(Activation::bringToFront);
    model_.appUpdates().checkForUpdates();
}

void ShellActions::sendFeedback() {
    model_.showFeedback();
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::newSetup() {
    model_.setSelectedSection("Setups");
    model_.refresh(OnboardingPreview::renew);
    model_.setSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
}

void ShellActions::setupGuide() {
    model_.showSetupGuide();
}

void ShellActions::skipSetupGuide() {
    model_.deferOnboarding();
}

void ShellActions::windowAccessHelp() {
    model_.setShowPermissionHelp(true);
}

void ShellActions::refreshWindows() {
    model_.refresh(OnboardingPreview::renew);
}

void ShellActions::undoLastMove() {
    model_.undo();
}

void ShellActions::quit() {
    hooks_.quit();
}

} // namespace wynfold::ui
