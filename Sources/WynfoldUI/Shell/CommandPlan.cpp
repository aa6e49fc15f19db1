#include "WynfoldUI/Shell/CommandPlan.h"

namespace wynfold::ui {

CommandStates commandStates(const ShellState& state) {
    return {
        .checkForUpdates = !state.workspaceBusyForUpdate && !state.updateWaitingToRestart &&
                           state.canCheckForUpdates,
        .settings = state.canShowSettings,
        .newSetup = state.canSaveSetup && !state.guidePresented,
        .sendFeedback = state.canShowSettings,
        .setupGuide = !state.isBusy,
        .windowAccess = true,
        .refreshWindows = !state.isBusy,
        .undoLastMove = state.hasUndoSnapshot && !state.isBusy,
        .cancelMove = state.isBusy,
    };
}

} // namespace wynfold::ui
