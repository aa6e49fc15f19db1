/*
 * Works out what a command shows and whether it is enabled from the given shell state alone. It
 * keeps nothing between calls, so equal states give equal results and CommandActions can compare
 * them to find changes. Fields a row leaves out keep their defaults: enabled, visible and with
 * empty texts. Shortcuts must not depend on the state, as CommandActions reads them only once.
 */
#include "WynfoldUI/Shell/CommandPlan.h"

namespace wynfold::ui {

CommandState commandState(Command command, const ShellState& state) {
    switch (command) {
    case Command::newSetup:
        return {.title = "New setup…",
                .shortcut = "Ctrl+N",
                .enabled = state.canSaveSetup && !state.guidePresented};
    case Command::closeWindow:
        return {.title = "Close window", .shortcut = "Ctrl+W"};
    case Command::quit:
        return {.title = "Quit", .shortcut = "Ctrl+Q"};
    case Command::undoLastMove:
        return {.title = "Undo last move",
                .shortcut = "Ctrl+Z",
                .enabled = state.hasUndoSnapshot && !state.isBusy};
    case Command::settings:
        return {.title = "Settings…", .shortcut = "Ctrl+,", .enabled = state.canShowSettings};
    case Command::refreshWindows:
        return {.title = "Refresh windows", .shortcut = "Ctrl+R", .enabled = !state.isBusy};
    // The reverse of undo and refresh, which are disabled while the model is busy.
    case Command::cancelMove:
        return {.title = "Cancel move", .shortcut = "Esc", .enabled = state.isBusy};
    case Command::setupGuide:
        return {.title = "Setup guide", .enabled = !state.isBusy};
    case Command::windowAccessHelp:
        return {.title = "Window access…"};
    case Command::sendFeedback:
        return {.title = "Send feedback…", .enabled = state.canShowSettings};
    case Command::checkForUpdates:
        return {.title = "Check for updates…",
                .enabled = !state.workspaceBusyForUpdate && !state.updateWaitingToRestart &&
                           state.canCheckForUpdates,
                .visible = state.updatesConfigured};
    // Where updates are not configured the item is hidden, whatever the enabled rule gives.
    case Command::about:
        return {.title = "About Wynfold"};
    case Command::openWindow:
        return {.title = "Open Wynfold"};
    case Command::showRestore: {
        if (!state.restoreProgress)
            return {.enabled = false};
        const auto& name = state.restoreProgress->name;
        // A waiting review takes precedence over the progress text. For a restore named Work the
        // title is "Review “Work” to continue…" with a review and "Applying “Work”…" without. The
        // name is also passed separately, so that a menu can find and shorten it within the title.
        if (state.hasRestoreReview)
            return {.title = "Review “" + name + "” to continue…",
                    .name = name,
                    .symbol = "exclamationmark.circle"};
        return {.title = "Applying “" + name + "”…", .name = name, .symbol = "hourglass"};
    }
    case Command::stopRestore:
        return {.title = "Stop restore"};
    case Command::allowWindowAccess:
        return {.title = "Allow window access…"};
    case Command::updateCurrentSetup: {
        const auto current = state.currentSetup();
        // No current setup means no name to quote, so the title stays empty and the item disabled.
        if (!current)
            return {.enabled = false};
        return {.title = "Update “" + current->name + "”…",
                .name = current->name,
                .enabled = state.canUpdateSetupFromMenu};
    }
    case Command::undoSetupUpdate:
        if (!state.setupUpdateToUndo)
            return {.enabled = false};
        // Having an update to undo is not enough: the item also waits for running work, an open
        // setup editor and a restore review to end.
        return {.title = "Undo update to “" + *state.setupUpdateToUndo + "”",
                .name = *state.setupUpdateToUndo,
                .enabled = !state.isBusy && !state.hasSetupEditor && !state.hasRestoreReview};
    case Command::quitWynfold:
        return {.title = "Quit Wynfold"};
    }
    // Each command has its own case and the switch has no default, so a compiler can warn when a
    // new command lacks a row. Only a value outside the enum gets here.
    return {};
}

} // namespace wynfold::ui
