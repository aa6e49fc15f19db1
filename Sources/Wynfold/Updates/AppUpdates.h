// The self-update wrapper the app model owns. No update service is built in yet: the wrapper
// starts, answers that it cannot check, and keeps the callbacks through which an update asks
// whether the workspace is busy and brings Settings forward.
#pragma once

#include <QObject>
#include <functional>
#include <optional>
#include <string>

namespace wynfold {

class AppUpdates final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates NOTIFY canCheckForUpdatesChanged)
    Q_PROPERTY(bool isWaitingToRestart READ isWaitingToRestart NOTIFY isWaitingToRestartChanged)

public:
    // Asked before a check and before a relaunch after an update.
    std::function<bool()> workspaceIsBusy = [] { return false; };
    // Called when the update panel should come to the front.
    std::function<void()> focusSettings = [] {};

    // Starts the updater once; never fails towards the caller.
    void start();
    void checkForUpdates();

    bool hasStarted() const { return started_; }
    // Why update checks are unavailable, when the updater could not start.
    const std::optional<std::string>& startupError() const { return startupError_; }
    bool canCheckForUpdates() const { return canCheckForUpdates_; }
    bool isWaitingToRestart() const { return isWaitingToRestart_; }

Q_SIGNALS:
    // Fires when the update service starts or stops being able to check.
    void canCheckForUpdatesChanged();
    // Fires when a relaunch after an installed update is put off or goes ahead.
    void isWaitingToRestartChanged();

private:
    bool started_ = false;
    std::optional<std::string> startupError_;
    bool canCheckForUpdates_ = false;
    bool isWaitingToRestart_ = false;
};

} // namespace wynfold
