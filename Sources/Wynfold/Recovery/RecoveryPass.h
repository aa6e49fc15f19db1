// One recovery call's state and the steps of its passes. `recoverSavedAppWindows` makes one per
// call and runs the steps in pass order; nothing of it outlives the call but what it writes into
// the host's reopen records, the session and the activity log.
#pragma once

#include "Platform/Time/Instant.h"
#include "Wynfold/Recovery/SavedAppWindowRecovery.h"
#include "WynfoldCore/Recovery/AppInstance.h"
#include "WynfoldCore/Recovery/AppWindowRecovery.h"
#include "WynfoldCore/Recovery/ChromeProfileLaunchPlan.h"
#include "WynfoldCore/Recovery/RecoveryRules.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Recovery/RestoreReadiness.h"
#include "WynfoldCore/Recovery/RestoreRecoveryReadiness.h"

#include <optional>
#include <qcoro/qcorotask.h>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace wynfold {

class RecoveryPass {
public:
    RecoveryPass(RestoreRun& run, RecoveryRequest& request);
    RecoveryPass(const RecoveryPass&) = delete;
    RecoveryPass& operator=(const RecoveryPass&) = delete;

    // The steps of one pass, in their order.

    // The deadline passed, not counting the time spent in observations.
    bool deadlinePassed() const;
    // Keeps the Desktop visible and reads what the pass works on: the desktop, the restored
    // windows re-checked, the claimed windows, the apps still missing windows and the windows
    // that may need a standard-window check.
    QCoro::Task<void> lookAround();
    // From 3 seconds on, checks the first candidate window that is due.
    QCoro::Task<void> checkOneWindow();
    // Opens, in the background, the apps that are closed or show no window, and queues at most
    // one app to be brought to the front (AppReopening.cpp). Saved windows whose process showed
    // them alone are started again one by one from their own commands, each start tied to its
    // saved window (WindowLaunches.cpp).
    void openApps();
    // Resolves the browser's open profile-window request and, once the browser's windows have
    // settled, asks for one window of the first profile still short of windows
    // (BrowserWindowRequests.cpp).
    void requestBrowserWindows();
    // Hands the current state to the restore, which restores the windows that are ready, then
    // reads the desktop again. The time the restore takes does not count toward the deadline.
    QCoro::Task<void> observe();
    // Brings the queued app to the front and gives it 2 seconds to show a window
    // (AppReopening.cpp).
    QCoro::Task<void> reopenInForeground();
    // Which of the apps missing windows have settled.
    void checkSettled();
    // Whether nothing is left to wait for.
    bool isReady();
    QCoro::Task<void> waitForNextPass();

    // The end of the call: the last observation and every app's sentence.
    QCoro::Task<AppWindowRecovery> finish();

private:
    // An app to bring to the front after this pass's observation.
    struct ForegroundReopen {
        std::string bundleID;
        std::string appName;
        std::string location;
        std::int32_t pid = 0;
        std::optional<Date> launchDate;
    };

    // Seconds since the loop began, without the time spent in observations.
    double elapsed() const;
    bool isConfirmedStandard(const AppWindow& window) const;
    // The app's running processes that have not ended, in the workspace's order.
    std::vector<AppInstance> liveInstances(const std::string& bundleID) const;
    void showProgress(std::string text);
    void refresh();
    // Work for the app is still under way, so it cannot have settled.
    bool hasPendingWork(const std::string& bundleID);

    // App reopening (AppReopening.cpp).
    // What opens an app: the location of its installed entry, or a saved window's command.
    using AppOpening = std::variant<std::string, LaunchCommand>;
    void openApp(const std::string& bundleID, const std::vector<SavedAssignment>& group);
    // The app's installed entry under exactly the saved id, else the first command of its saved
    // windows whose program can run here; absent when neither can open it, and the app and each
    // window whose command was refused then have their sentences.
    std::optional<AppOpening> appOpening(const std::string& bundleID,
                                         const std::vector<SavedAssignment>& group);
    void startBackgroundOpen(const std::string& bundleID, const std::string& appName,
                             const AppOpening& opening, const std::optional<AppInstance>& app);
    // Where `command` starts in the home folder, its own being gone, the lines of the saved
    // windows among `windows` that carry it say so.
    void noteStartingFolder(const LaunchCommand& command,
                            const std::vector<SavedAssignment>& windows);

    // Saved windows started again from their own commands (WindowLaunches.cpp).
    // Resolves this setup's starts: a window of a started process becomes its saved window's,
    // a start that failed gives its app a sentence.
    void resolveWindowLaunches();
    // Starts the program of each saved window that needs a new window, as many as the app is
    // short of windows.
    void startOwnWindows(const std::string& bundleID, const std::vector<SavedAssignment>& windows);
    // Whether the app is here apart from any one saved window's program: its installed entry, a
    // saved window's program that can run, or a process of it that runs.
    recoverySentences::AppFound findApp(const std::string& bundleID) const;
    // This setup's starts of the app's saved windows still under way.
    std::size_t windowLaunchesUnderWay(const std::string& bundleID) const;

    // Browser windows (BrowserWindowRequests.cpp).
    // The browser windows of the run's reading, by ascending window number.
    std::vector<RestoreWindow> browserWindows() const;
    // The browser's own display name for the pass's sentences (`browserName`).
    std::optional<std::string> browserDisplayName() const;
    std::optional<AppInstance>
    currentBrowserProcess(const std::vector<RestoreWindow>& observedBrowserWindows) const;
    void resolveBrowserRequests(const std::vector<RestoreWindow>& observed, bool settled,
                                const std::optional<AppInstance>& current);
    // Whether the pass may ask for a profile window now, before the deficits are counted.
    bool mayRequestBrowserWindow(bool settled, const std::optional<AppInstance>& current) const;
    // The profiles short of windows among the unclaimed saved and live windows.
    std::vector<ChromeProfileLaunchPlan::Deficit>
    browserDeficits(const std::vector<RestoreWindow>& browserWindows) const;
    // Asks the browser for a window of the deficit's profile. A folder the browser refuses
    // gives the browser its sentence, which ends this call's requests.
    void requestProfileWindow(const ChromeProfileLaunchPlan::Deficit& deficit,
                              const std::vector<RestoreWindow>& observed,
                              const std::optional<AppInstance>& current);
    // Work for the browser: a request is open, or profiles still lack windows.
    bool hasBrowserWork() const;
    // The browser's sentence when it shows windows whose profiles cannot be read until it
    // restarts.
    void addUnreadableProfileMessage();

    RestoreRun& run_;
    RecoveryRequest& request_;
    const bool opensClosedApps_;

    const platform::Instant loopStart_;
    platform::Duration pausedTime_{0};
    const RecoveryRules::BundleGroups bundleGroups_;
    const bool hasBrowserProfiles_;
    const double recoveryDeadline_;

    AppWindowRecovery recovery_;
    RecoveryRules::ClaimedWindows claimedWindows_;
    RecoveryRules::WindowChecks windowChecks_;
    ApplicationLaunches recoveryLaunches_; // the launches this call started
    RestoreReadiness readiness_;
    RestoreRecoveryReadiness recoveryReadiness_;
    std::optional<platform::Instant> lastForegroundReopen_;
    // The saved windows this call started again from their own commands; each at most once.
    std::set<std::uint32_t> startedWindows_;
    // The browser windows of the previous pass, and when they last changed or a profile window
    // was last asked for (monotonic).
    std::vector<RestoreWindow> previousBrowserWindows_;
    platform::Instant browserWindowsChangedAt_;

    // Recomputed in every pass.
    std::set<std::string> missingBundles_;
    std::vector<AppWindow> checkCandidates_;
    std::optional<ForegroundReopen> pendingForegroundReopen_;
    std::set<std::string> settledBundles_;
};

} // namespace wynfold
