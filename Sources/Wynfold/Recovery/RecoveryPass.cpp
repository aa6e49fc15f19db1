/*
 * Provides the steps that bring a setup's app windows back: look at the desktop, check doubtful
 * windows, let the observer claim windows, then judge whether to go on waiting. The steps share
 * their state in members, so their order matters. lookAround fills the missing apps and check
 * candidates that checkOneWindow and checkSettled work from, and checkSettled fills the settled
 * apps that isReady reads. recovery_ gathers errors and preserved windows along the way, goes to
 * the observer, and is returned by finish.
 */
#include "Wynfold/Recovery/RecoveryPass.h"

#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "Wynfold/Runtime/CaughtFailure.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Recovery/RecoveryOutcome.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <algorithm>

namespace wynfold {
namespace {

constexpr double windowCheckStart = 3.0;   // seconds before the first window check
constexpr double startupQuietPeriod = 3.0; // for apps starting up or opened by recovery
// Used for apps that were not starting up, and for the final readiness check in isReady.
constexpr double quietPeriod = 1.2;
constexpr auto passInterval = platform::seconds(0.4);

std::vector<RestoreWindow> liveIdentities(const std::vector<AppWindow>& windows) {
    std::vector<RestoreWindow> result;
    result.reserve(windows.size());
    for (const auto& window : windows)
        result.push_back(window.restoreIdentity());
    return result;
}

AppInstance appInstance(const platform::RunningApplication& app) {
    return AppInstance{.pid = app.pid,
                       .launchDate = app.launchDate,
                       .isFinishedLaunching = app.isFinishedLaunching,
                       .isTerminated = app.isTerminated};
}

} // namespace

// Members are initialised in the order of their declaration, so loopStart_ must be declared before
// browserWindowsChangedAt_, and bundleGroups_ before hasBrowserProfiles_, which read them.
RecoveryPass::RecoveryPass(RestoreRun& run, RecoveryRequest& request)
    : run_(run)
    , request_(request)
    , opensClosedApps_(request.closedApps == ClosedApps::open)
    , loopStart_(run.clock().now())
    , bundleGroups_(RecoveryRules::bundleGroups(request.setup))
    , hasBrowserProfiles_(RecoveryRules::hasBrowserProfiles(bundleGroups_))
    , recoveryDeadline_(RecoveryRules::recoveryDeadline(request.setup))
    , recovery_{.preserved = request.preserving}
    , browserWindowsChangedAt_(loopStart_) {
    // Apps that are still coming up get the longer quiet period before they count as settled.
    const auto now = run.now();
    for (const auto& app : run.engine.backend().workspace().runningApplications())
        if (app.bundleID && !app.isTerminated && bundleGroups_.contains(*app.bundleID) &&
            RecoveryRules::isStartingUp(appInstance(app), now))
            run.session.startupBundles.insert(*app.bundleID);
}

// MARK: helpers

double RecoveryPass::elapsed() const {
    // Time spent in the observer during observe does not count. If 10 seconds have passed since
    // the start and 4 of them went to the observer, this gives 6.0, so slow restores do not use up
    // the recovery deadline.
    return platform::inSeconds(run_.clock().now() - loopStart_ - pausedTime_);
}

bool RecoveryPass::isConfirmedStandard(const AppWindow& window) const {
    return run_.engine.isConfirmedStandard(window);
}

std::vector<AppInstance> RecoveryPass::liveInstances(const std::string& bundleID) const {
    std::vector<AppInstance> live;
    for (const auto& app :
         run_.engine.backend().workspace().runningApplicationsWithBundleIdentifier(bundleID))
        if (const auto instance = appInstance(app); RecoveryRules::isLiveInstance(instance))
            live.push_back(instance);
    return live;
}

void RecoveryPass::showProgress(std::string text) {
    run_.host.updateRestoreProgress(
        [&text](RestoreProgress& progress) { progress.preparation = std::move(text); });
}

void RecoveryPass::refresh() {
    run_.readDesktop();
}

// MARK: the steps of a pass

bool RecoveryPass::deadlinePassed() const {
    return elapsed() >= recoveryDeadline_;
}

// Brings the shared state up to date for the steps that follow. The desktop is read only after a
// desktop is visible, and restored windows are revalidated before the claims are taken from the
// queue.
QCoro::Task<void> RecoveryPass::lookAround() {
    checkCancellation(run_.token);
    DesktopCreator creator(run_.engine);
    auto showing = creator.ensureDesktopVisible(run_.token);
    co_await std::move(showing);

    refresh();
    run_.revalidateRestoredWindows();
    claimedWindows_ = run_.session.queue.attempted();
    // Depends on the claims read just above; with older claims, an app whose windows are all
    // restored could still count as missing.
    missingBundles_ = RecoveryRules::missingBundles(bundleGroups_, claimedWindows_);
    auto candidates = run_.desktop.windows();
    // Windows the engine left out of the ordinary list are added for the missing apps, so that a
    // check can still confirm them.
    for (auto& excluded : run_.engine.excludedRecoveryCandidates(missingBundles_))
        candidates.push_back(std::move(excluded));
    checkCandidates_.clear();
    for (auto& window : candidates)
        if (RecoveryRules::isCheckCandidate(window, missingBundles_, hasBrowserProfiles_,
                                            isConfirmedStandard(window)))
            checkCandidates_.push_back(std::move(window));
}

// Checks at most one window per call, and none in the first 3.0 seconds, so the other steps get
// their turn between checks.
QCoro::Task<void> RecoveryPass::checkOneWindow() {
    if (elapsed() < windowCheckStart)
        co_return;
    const auto due = std::ranges::find_if(checkCandidates_, [&](const AppWindow& window) {
        return RecoveryRules::isDueForCheck(window, windowChecks_, run_.now());
    });
    if (due == checkCandidates_.end())
        co_return;
    // A copy, because the check suspends this coroutine and a reference into checkCandidates_
    // would not survive a rebuild of that list.
    const AppWindow window = *due;
    checkCancellation(run_.token);
    auto retry = RecoveryRules::checkRetry(window, windowChecks_).value_or(RestoreRetry{});
    (void)retry.begin(run_.now());
    // Stored before the check is awaited, so the attempt is on record while it runs. The local
    // retry is a copy, which is why it is stored again at the end.
    windowChecks_[window.id] = {window.restoreIdentity(), retry};
    showProgress("Checking " + window.appName + " windows…");

    std::optional<CaughtFailure> failure;
    try {
        auto verifying = run_.engine.verifyStandardWindow(window, run_.token);
        co_await std::move(verifying);
    } catch (...) {
        failure = CaughtFailure::current();
    }
    if (!failure) {
        recovery_.windowErrors.erase(window.bundleID);
    } else {
        // Cancellation must end the pass, not appear as a window error.
        if (failure->isCancellation())
            failure->raise();
        recovery_.windowErrors[window.bundleID] =
            failure->description("The window could not be checked.");
        // A failure without a known error, or with one that rules out a retry, stops further
        // attempts at this window.
        const auto& error = failure->error();
        if (!error || !error->canRetryWindow())
            retry.stop();
        if (error && error->invalidatesAccessibilityReference())
            run_.engine.invalidateAccessibilityReference(window);
    }
    // Runs after a success as well, so the stored entry spaces out any later check of the same
    // window.
    retry.backOff(run_.now());
    windowChecks_[window.id] = {window.restoreIdentity(), retry};
    refresh();
}

// Hands the results so far to the observer and takes the claims it returns, replacing the ones
// from lookAround. The desktop is read again afterwards because it may have changed during the
// wait.
QCoro::Task<void> RecoveryPass::observe() {
    const auto start = run_.clock().now();
    auto observing = request_.onObservation(recovery_);
    claimedWindows_ = co_await std::move(observing);
    // Added only after the observer returns. If it is entered at 5.0 elapsed seconds and takes 2,
    // elapsed is about 5.0 again afterwards.
    pausedTime_ += run_.clock().now() - start;
    checkCancellation(run_.token);
    refresh();
}

// Rebuilds the settled set from nothing on each call, so an app that becomes busy again drops out
// of it.
void RecoveryPass::checkSettled() {
    settledBundles_.clear();
    const auto windows = liveIdentities(run_.desktop.windows());
    for (const auto& bundleID : missingBundles_) {
        // An app in startupBundles must stay quiet for 3.0 seconds, any other for 1.2.
        const double quiet =
            run_.session.startupBundles.contains(bundleID) ? startupQuietPeriod : quietPeriod;
        const bool pending = hasPendingWork(bundleID);
        if (recoveryReadiness_.isSettled(bundleID, windows, elapsed(), pending, quiet))
            settledBundles_.insert(bundleID);
    }
}

// Tells whether an app may still bring windows without further action by the user. The checks go
// from general to specific: launching, an unavailable inventory and windows awaiting a check count
// even when closed apps are left closed.
bool RecoveryPass::hasPendingWork(const std::string& bundleID) {
    const auto live = liveInstances(bundleID);
    if (RecoveryRules::isStillLaunching(bundleID, live, recoveryLaunches_) ||
        !run_.engine.lastDetailedInventory().available)
        return true;
    const bool awaitsCheck = std::ranges::any_of(checkCandidates_, [&](const AppWindow& window) {
        return RecoveryRules::needsCheck(window, bundleID, isConfirmedStandard(window),
                                         run_.engine.verifiedIdentity(window), windowChecks_);
    });
    if (awaitsCheck)
        return true;
    // With closed apps left closed, or after a launch error, no opening is to be waited for.
    if (!opensClosedApps_ || recovery_.launchErrors.contains(bundleID))
        return false;
    // The browser's windows are asked for by profile, not by reopening.
    if (bundleID == BrowserProfile::browserBundleID)
        return hasBrowserWork();
    if (windowLaunchesUnderWay(bundleID) > 0)
        return true;
    // Windows that come back from starts of their own need nothing of the app.
    const auto group = bundleGroups_.find(bundleID);
    // This needs every saved window of the app to have such a command. With two saved windows and
    // only one command, the checks below still apply.
    if (group != bundleGroups_.end() &&
        std::ranges::all_of(group->second, [](const SavedAssignment& saved) {
            return saved.launchCommand && saved.launchCommand->windowOwnsProcess;
        }))
        return false;
    const auto confirmed = [this](const AppWindow& window) { return isConfirmedStandard(window); };
    // Only a definite absence of windows leads on to reopening; an unknown presence counts as
    // nothing pending here.
    if (RecoveryRules::hasStandardWindow(bundleID, run_.desktop.windows(), confirmed) ||
        run_.engine.appWindowPresence(bundleID) != AppWindowPresence::absent)
        return false;
    // Recovery has not launched the app yet, so that launch is still to come and the app must not
    // settle before it.
    if (!recoveryLaunches_.contains(bundleID))
        return true;
    const auto& records = run_.host.appReopenRecords();
    const auto launch = records.appReopenLaunches.find(bundleID);
    if (launch != records.appReopenLaunches.end() && !launch->second->finished)
        return true;
    const auto request = records.appReopenRequests.find(bundleID);
    return request != records.appReopenRequests.end() &&
           RecoveryRules::isReopenPending(request->second, live, run_.now());
}

// Ends the waiting only when no restore is pending or unverified and no recent completion is still
// settling. The remaining assignments, the confirmed windows and the state of the launches then
// decide.
bool RecoveryPass::isReady() {
    const auto& session = run_.session;
    if (request_.hasPendingRestores() || !session.unverifiedSuccesses.empty() ||
        session.queue.hasSettlingCompletions(session.startupBundles, run_.now(),
                                             startupQuietPeriod))
        return false;
    std::vector<SavedAssignment> remaining;
    // Windows whose own launch failed are left out, since waiting for them would hold up the rest.
    for (const auto& assignment : request_.setup.assignments)
        if (RecoveryRules::isOutstanding(assignment, claimedWindows_, recovery_.launchErrors,
                                         recoveryLaunches_, settledBundles_) &&
            !recovery_.windowLaunchErrors.contains(assignment.id))
            remaining.push_back(assignment);
    const auto windows = RecoveryRules::confirmedWindowsForReadiness(
        run_.desktop.ordinaryWindows(), claimedWindows_,
        [this](const AppWindow& window) { return isConfirmedStandard(window); });
    // Launch records outlive one restore in the host, so only those of this setup count.
    const bool windowsStarting =
        std::ranges::any_of(run_.host.appReopenRecords().windowLaunches, [this](const auto& entry) {
            return entry.second.setupID == request_.setup.id;
        });
    // One unfinished launch is enough to make this false. Browser requests matter only if the
    // setup has browser profiles, so a leftover request does not delay a setup without them.
    const bool launchesFinished =
        std::ranges::all_of(recoveryLaunches_,
                            [](const auto& entry) { return entry.second->finished; }) &&
        !windowsStarting &&
        (!hasBrowserProfiles_ || run_.host.chromeWindowRequests().chromeWindowOpenRequests.empty());
    return readiness_.isReady(remaining, windows, elapsed(), launchesFinished, quietPeriod);
}

QCoro::Task<void> RecoveryPass::waitForNextPass() {
    showProgress(claimedWindows_.empty() ? "Waiting for app windows…"
                                         : "Waiting for remaining windows…");
    co_await sleep(run_.clock(), passInterval, run_.token);
}

// MARK: the end

QCoro::Task<AppWindowRecovery> RecoveryPass::finish() {
    // Copied before the observer is called, so that it sees these errors too. An error already
    // recorded for the same app is replaced.
    for (const auto& [bundleID, launch] : recoveryLaunches_)
        if (launch->error)
            recovery_.launchErrors[bundleID] = recoverySentences::couldNotOpen(*launch->error);
    checkCancellation(run_.token);
    // The end messages must describe the desktop as it is now, with the claims the observer
    // returns last, so both are renewed before the messages are added.
    refresh();
    auto observing = request_.onObservation(recovery_);
    claimedWindows_ = co_await std::move(observing);

    addUnreadableProfileMessage();
    const auto& windows = run_.desktop.windows();
    const auto ordinary = run_.desktop.ordinaryWindows();
    RecoveryOutcome::addEndMessages(recovery_, {.bundleGroups = bundleGroups_,
                                                .claimed = claimedWindows_,
                                                .recoveryLaunches = recoveryLaunches_,
                                                .windows = windows,
                                                .ordinaryWindows = ordinary,
                                                .opensClosedApps = opensClosedApps_,
                                                .hasBrowserProfiles = hasBrowserProfiles_});
    co_return recovery_;
}

} // namespace wynfold
