#include "Wynfold/Updates/AppUpdates.h"

namespace wynfold {

void AppUpdates::start() {
    started_ = true;
}

void AppUpdates::checkForUpdates() {
    focusSettings();
    if (workspaceIsBusy() || isWaitingToRestart_)
        return;
    if (!started_)
        start();
    // Without an update service there is nothing to ask; `canCheckForUpdates` stays false.
}

} // namespace wynfold
