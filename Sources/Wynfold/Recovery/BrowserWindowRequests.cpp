// The browser within a recovery pass. Opening the browser brings back no window of a given
// profile, so its saved windows are asked for profile by profile: one request at a time, each
// once the browser's windows have stayed unchanged for a moment, each resolved by the windows of
// its profile that appear. The request lives in the host's records, so a later call, or a later
// restore, resolves what an earlier one asked for, and says so when it failed.
#include "Wynfold/Recovery/RecoveryPass.h"
#include "Wynfold/Runtime/CaughtFailure.h"
#include "WynfoldCore/Matching/WindowMatchPlan.h"
#include "WynfoldCore/Recovery/RecoveryOutcome.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <algorithm>
#include <variant>

namespace wynfold {
namespace {

const std::string browser(BrowserProfile::browserBundleID);

constexpr double browserSettleStart = 3.0; // seconds into the call before a request
constexpr auto browserQuietPeriod = platform::seconds(2.0);

using Attempt = ChromeWindowOpenAttempt;

} // namespace

// Each call first resolves the requests already made and then makes at most one new one. Nothing
// here waits: the quiet time is measured across calls through previousBrowserWindows_ and
// browserWindowsChangedAt_, so the method has to be called repeatedly to make progress.
void RecoveryPass::requestBrowserWindows() {
    const auto observed = browserWindows();
    const auto now = run_.clock().now();
    if (observed != previousBrowserWindows_)
        browserWindowsChangedAt_ = now;
    previousBrowserWindows_ = observed;
    // Both limits must hold. With no paused time, a window change 1.5 seconds in means that at 3.0
    // seconds only 1.5 quiet seconds have passed, so the windows count as settled from 3.5 seconds
    // on.
    const bool settled =
        elapsed() >= browserSettleStart && now - browserWindowsChangedAt_ >= browserQuietPeriod;
    const auto current = currentBrowserProcess(observed);

    // Runs even when the windows are unsettled, and before the check below, because it removes
    // finished requests and records the launch errors that the check reads.
    resolveBrowserRequests(observed, settled, current);
    // Said at once: it ends the wait for the browser's saved windows, which no window check can
    // tell apart before the browser restarts.
    addUnreadableProfileMessage();
    if (!mayRequestBrowserWindow(settled, current))
        return;
    std::vector<RestoreWindow> unclaimed;
    std::ranges::copy_if(observed, std::back_inserter(unclaimed), [this](const auto& window) {
        return RecoveryRules::isUnclaimedWindow(window, claimedWindows_);
    });
    // Only the first deficit is served. The request stored for it makes mayRequestBrowserWindow
    // refuse until it is resolved, so the other profiles wait for later calls.
    const auto deficits = browserDeficits(unclaimed);
    if (!deficits.empty())
        requestProfileWindow(deficits.front(), observed, current);
}

void RecoveryPass::addUnreadableProfileMessage() {
    const auto& unreadable = run_.engine.lastDetailedInventory().unreadableProfileApps;
    RecoveryOutcome::addUnreadableProfileMessage(recovery_, hasBrowserProfiles_,
                                                 {unreadable.begin(), unreadable.end()});
}

std::vector<RestoreWindow> RecoveryPass::browserWindows() const {
    std::vector<RestoreWindow> windows;
    for (const auto& window : run_.desktop.windows())
        if (window.bundleID == browser)
            windows.push_back(window.restoreIdentity());
    // The list is compared with that of the previous call. Sorting by id keeps a mere change in
    // window order from restarting the quiet period.
    std::ranges::stable_sort(windows, {}, &RestoreWindow::id);
    return windows;
}

std::optional<std::string> RecoveryPass::browserDisplayName() const {
    return browserName(run_.desktop.windows(), request_.setup.assignments);
}

std::optional<AppInstance> RecoveryPass::currentBrowserProcess(
    const std::vector<RestoreWindow>& observedBrowserWindows) const {
    return RecoveryRules::currentBrowserProcess(liveInstances(browser), observedBrowserWindows);
}

// Settles each recorded request as arrived, failed, changed process or still waiting. All but the
// waiting ones are forgotten, which lets the next request through.
void RecoveryPass::resolveBrowserRequests(const std::vector<RestoreWindow>& observed, bool settled,
                                          const std::optional<AppInstance>& current) {
    auto& records = run_.host.chromeWindowRequests();
    // The keys are copied first, so the loop holds no iterator into the map while forget changes
    // the records.
    std::vector<std::string> directories;
    for (const auto& [directory, request] : records.chromeWindowOpenRequests)
        directories.push_back(directory);

    for (const auto& directory : directories) {
        const auto found = records.chromeWindowOpenRequests.find(directory);
        if (found == records.chromeWindowOpenRequests.end())
            continue;
        auto& request = found->second;
        const auto launch = records.chromeWindowLaunches.find(directory);
        const ApplicationLaunch* record =
            launch == records.chromeWindowLaunches.end() ? nullptr : launch->second.get();
        // A request made while the browser was not running has no process yet. It takes on the
        // first one seen here, with its launch date, so that later calls can compare the current
        // process with it.
        if (!request.pid && current) {
            request.pid = current->pid;
            request.launchDate = current->launchDate;
        }

        // A request without a launch record counts as launched without an error, so that it does
        // not wait for a callback that has no record to report to.
        auto resolution = request.resolve(
            observed, {.settled = settled, .launchFinished = !record || record->finished},
            record ? record->error : std::nullopt,
            current ? std::optional(current->pid) : std::nullopt,
            current ? current->launchDate : std::nullopt);
        // A window that never comes must not hold the next request and the restore up for the
        // life of the process.
        if (std::holds_alternative<Attempt::Waiting>(resolution) && request.isExpired(run_.now()))
            resolution = Attempt::Failed{recoverySentences::browserRequestTimedOut};

        // The window is kept for its saved assignment only if it came alone, for this setup, and
        // the assignment still targets the profile. If two windows arrive, the request ends all
        // the same, but neither is tied to an assignment.
        if (const auto* arrived = std::get_if<Attempt::Arrived>(&resolution)) {
            // Only a single new window can be told to be the saved window the request was for.
            if (arrived->windows.size() == 1 && request.setupID == request_.setup.id &&
                request.assignmentID && RecoveryRules::stillTargetsProfile(request, request_.setup))
                recovery_.preserved[*request.assignmentID] = arrived->windows.front();
            // This comes last in the branch because request refers to an entry of the records
            // being changed.
            records.forget(directory);
        } else if (const auto* failed = std::get_if<Attempt::Failed>(&resolution)) {
            // Also a request an earlier restore made: its end is news to this one.
            recovery_.launchErrors[browser] =
                recoverySentences::browserRequestFailed(browserDisplayName(), failed->message);
            records.forget(directory);
        } else if (std::holds_alternative<Attempt::ProcessChanged>(resolution)) {
            // No error is recorded here, so a later call may ask again, whereas a failure blocks
            // new requests through launchErrors.
            records.forget(directory);
        }
    }
}

// Refuses while a request of any setup is outstanding or a browser launch error is recorded. The
// first keeps requests one at a time, the second stops a failed request from being repeated on
// each call.
bool RecoveryPass::mayRequestBrowserWindow(bool settled,
                                           const std::optional<AppInstance>& current) const {
    if (!opensClosedApps_ || !hasBrowserProfiles_ || !settled ||
        !run_.host.chromeWindowRequests().chromeWindowOpenRequests.empty() ||
        recovery_.launchErrors.contains(browser))
        return false;
    // A browser that is not running may be asked, since the request itself starts it; one that is
    // still starting may not.
    if (current && !current->isFinishedLaunching)
        return false;
    if (!RecoveryRules::allBrowserWindowsConfirmed(
            run_.desktop.windows(),
            [this](const AppWindow& window) { return isConfirmedStandard(window); }))
        return false;
    // With the browser running, an unknown window presence refuses the request, while present and
    // absent both allow it. Without a process the presence is not looked at.
    return !current || run_.engine.appWindowPresence(browser) != AppWindowPresence::unknown;
}

// Claimed assignments are left out here, and the caller passes only unclaimed windows, so both
// sides of the comparison leave out what is already restored.
std::vector<ChromeProfileLaunchPlan::Deficit>
RecoveryPass::browserDeficits(const std::vector<RestoreWindow>& browserWindows) const {
    std::vector<SavedAssignment> unclaimed;
    std::ranges::copy_if(request_.setup.assignments, std::back_inserter(unclaimed),
                         [this](const SavedAssignment& assignment) {
                             return RecoveryRules::isUnclaimed(assignment, claimedWindows_);
                         });
    return ChromeProfileLaunchPlan::deficits(unclaimed, browserWindows);
}

// Launches the profile first and records the request only once the launch call has returned. A
// launch that throws therefore leaves no request behind for later calls to wait on.
void RecoveryPass::requestProfileWindow(const ChromeProfileLaunchPlan::Deficit& deficit,
                                        const std::vector<RestoreWindow>& observed,
                                        const std::optional<AppInstance>& current) {
    const auto& profile = deficit.profile;
    std::vector<AppWindow> windows;
    std::ranges::copy_if(run_.desktop.ordinaryWindows(), std::back_inserter(windows),
                         [this](const AppWindow& window) {
                             return RecoveryRules::isUnclaimedWindow(window.restoreIdentity(),
                                                                     claimedWindows_);
                         });
    std::vector<RestoreWindow> identities;
    for (const auto& window : windows)
        identities.push_back(window.restoreIdentity());
    // The saved windows already claimed are skipped in the plan, as their live windows were left
    // out above.
    std::set<std::uint32_t> skipped;
    for (const auto& [savedID, window] : claimedWindows_)
        skipped.insert(savedID);
    const auto plan = WindowMatchPlan::make(request_.setup.assignments, identities,
                                            recovery_.choices(windows), skipped);
    // The target becomes the request's assignmentID, under which resolveBrowserRequests later
    // preserves a single new window. It may be absent, and then the arrival only ends the request.
    const auto target =
        RecoveryRules::requestTarget(deficit, request_.setup, claimedWindows_, plan);

    const auto name = browserDisplayName();
    showProgress("Opening " + browserInSentence(name) + " · " + profile.name + "…");
    std::shared_ptr<ApplicationLaunch> launch;
    try {
        launch =
            run_.host.chromeProfiles().launch(profile,
                                              RecoveryRules::isProfileOpen(deficit, observed)
                                                  ? ChromeProfileResolver::ProfileWindow::another
                                                  : ChromeProfileResolver::ProfileWindow::first,
                                              name);
    } catch (...) {
        // Cancellation is raised again so that it ends the restore instead of being reported as a
        // browser error. Any other failure is recorded, which also keeps mayRequestBrowserWindow
        // from trying again.
        const auto failure = CaughtFailure::current();
        if (failure.isCancellation())
            failure.raise();
        recovery_.launchErrors[browser] =
            failure.description(recoverySentences::unavailableBrowserProfile(name));
        return;
    }

    // Gives the browser the quiet period of 3.0 seconds instead of 1.2 in checkSettled.
    run_.session.startupBundles.insert(browser);
    auto& records = run_.host.chromeWindowRequests();
    records.chromeWindowLaunches[profile.directory] = std::move(launch);
    run_.host.addActivity(name ? "Opening " + *name + " window" : "Opening browser window",
                          profile.name + ": " + std::to_string(deficit.openCount) + " open, " +
                              std::to_string(deficit.missingCount) +
                              " missing. Waiting for this request before opening another.",
                          std::nullopt);
    // The baseline holds the browser windows seen before the launch, against which new ones can be
    // told. Storing the request under the profile's directory also holds back further requests
    // and, for a setup with browser profiles, keeps isReady false.
    records.chromeWindowOpenRequests[profile.directory] =
        Attempt{.setupID = request_.setup.id,
                .assignmentID = target,
                .profile = profile,
                .baseline = observed,
                .pid = current ? std::optional(current->pid) : std::nullopt,
                .launchDate = current ? current->launchDate : std::nullopt,
                .requestedAt = run_.now()};
    // Restarts the quiet period, so at least 2.0 seconds pass before the windows count as settled
    // again, even if none of them changes.
    browserWindowsChangedAt_ = run_.clock().now();
}

// Tells hasPendingWork whether the browser still has something to wait for. An outstanding request
// counts whichever setup made it, because it blocks this pass from making its own.
bool RecoveryPass::hasBrowserWork() const {
    if (!run_.host.chromeWindowRequests().chromeWindowOpenRequests.empty())
        return true;
    std::vector<RestoreWindow> unclaimed;
    for (const auto& window : run_.desktop.windows())
        if (window.bundleID == browser &&
            RecoveryRules::isUnclaimedWindow(window.restoreIdentity(), claimedWindows_))
            unclaimed.push_back(window.restoreIdentity());
    return !browserDeficits(unclaimed).empty();
}

} // namespace wynfold
