/*
 * Carries out the app's commands by combining model calls with hooks that show the window, close
 * it or quit. run() maps a Command to one method, and views can call the same methods directly, so
 * a command behaves alike wherever it starts. The methods mostly set model state; the window
 * follows through its own binding. They differ in whether they bring the window forward.
 */
#include "WynfoldUI/Shell/ShellActions.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"
#include "WynfoldCore/Setups/SetupEditorRequest.h"

namespace wynfold::ui {

ShellActions::ShellActions(WynfoldModel& model, Hooks hooks)
    : model_(model)
    , hooks_(std::move(hooks)) {}

// Some commands share a method: cancelMove and stopRestore both stop the operation, and quit and
// quitWynfold both quit. There is no default label, so a compiler's switch warning can point out a
// Command that has no case.
void ShellActions::run(Command command) {
    switch (command) {
    case Command::newSetup:
        return newSetup();
    case Command::closeWindow:
        return hooks_.closeMainWindow();
    case Command::quit:
    case Command::quitWynfold:
        return quit();
    case Command::undoLastMove:
        return undoLastMove();
    case Command::settings:
        return settings();
    case Command::refreshWindows:
        return refreshWindows();
    case Command::cancelMove:
    case Command::stopRestore:
        return stopOperation();
    case Command::setupGuide:
        return setupGuide();
    case Command::windowAccessHelp:
        return windowAccessHelp();
    case Command::sendFeedback:
        return sendFeedback();
    case Command::checkForUpdates:
        return checkForUpdates();
    case Command::about:
        return about();
    case Command::openWindow:
        return openWynfold();
    case Command::showRestore:
        return showSetups();
    case Command::allowWindowAccess:
        return allowWindowAccess();
    case Command::updateCurrentSetup:
        return updateCurrentSetup();
    case Command::undoSetupUpdate:
        return undoSetupUpdate();
    }
}

void ShellActions::openWynfold() {
    // When Settings cannot be shown, the section stays as it is and no refresh runs, but the
    // window still comes to the front. A busy model skips just the refresh.
    if (model_.canShowSettings()) {
        model_.navigation().setSelectedSection(AppSection::home);
        if (!model_.status().isBusy())
            model_.refresh(OnboardingPreview::renew);
    }
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::showSetups() {
    model_.navigation().setSelectedSection(AppSection::setups);
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::stopOperation() {
    model_.restorer().stopRestore();
}

void ShellActions::allowWindowAccess() {
    // MainWindow opens the help sheet only while it is visible, so the window is shown before the
    // request.
    hooks_.showMainWindow(Activation::bringToFront);
    model_.guide().openWindowAccessHelp();
}

void ShellActions::restoreSetup(const UUID& setupID) {
    // showOnly makes the window visible without raising or activating it, so a restore does not
    // pull the focus to Wynfold.
    hooks_.showMainWindow(Activation::showOnly);
    model_.restorer().restoreStoredSetup(setupID);
}

void ShellActions::updateSetup(const UUID& setupID) {
    (void)model_.library().requestSetupUpdate(setupID);
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::updateCurrentSetup() {
    // Does nothing when no current setup can be resolved from the ID and the list.
    if (const auto current = CurrentSetupSelection::resolve(model_.library().currentSetupID(),
                                                            model_.library().setups()))
        updateSetup(current->id);
}

void ShellActions::undoSetupUpdate() {
    // A successful undo leaves the window where it is; only a false result brings it forward.
    if (!model_.library().undoSetupUpdate())
        hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::settings() {
    if (model_.canShowSettings()) {
        // Selects the general section too, so Settings opens there and not on the section used
        // last.
        model_.navigation().setSettingsSection(SettingsSection::general);
        model_.navigation().setSelectedSection(AppSection::settings);
    }
    hooks_.showMainWindow(Activation::bringToFront);
}

void ShellActions::checkForUpdates() {
    if (model_.canShowSettings()) {
        model_.navigation().setSettingsSection(SettingsSection::general);
        model_.navigation().setSelectedSection(AppSection::settings);
    }
    hooks_.showMainWindow(Activation::bringToFront);
    // The check runs even when Settings could not be selected above.
    model_.appUpdates().checkForUpdates();
}

void ShellActions::sendFeedback() {
    model_.feedback().show();
    hooks_.showMainWindow(Activation::bringToFront);
}

// Does not show the window itself; a request made while it is hidden stays in the model, and
// MainWindow opens the editor when it next shows.
void ShellActions::newSetup() {
    model_.navigation().setSelectedSection(AppSection::setups);
    model_.refresh(OnboardingPreview::renew);
    model_.library().openSetupEditor(SetupEditorRequest{.mode = SetupEditorRequest::Mode::create});
}

void ShellActions::setupGuide() {
    model_.guide().showSetupGuide();
}

void ShellActions::skipSetupGuide() {
    model_.guide().deferOnboarding();
}

// Makes the same request as allowWindowAccess() but leaves the window's visibility alone.
void ShellActions::windowAccessHelp() {
    model_.guide().openWindowAccessHelp();
}

void ShellActions::refreshWindows() {
    model_.refresh(OnboardingPreview::renew);
}

void ShellActions::undoLastMove() {
    model_.moveTest().undo();
}

void ShellActions::about() {
    hooks_.showMainWindow(Activation::bringToFront);
    // This hook may be left empty; the others are called without a test and must be set.
    if (hooks_.showAbout)
        hooks_.showAbout();
}

void ShellActions::quit() {
    hooks_.quit();
}

} // namespace wynfold::ui
