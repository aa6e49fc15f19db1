/*
 * Answers the single questions of a recovery call purely from the values passed in, keeping no
 * state between calls. Saved windows are grouped by app, and the claims, keyed by saved window id,
 * tell which of them already have a live window; the apps left over decide which live windows are
 * worth checking. Browser windows are held to a stricter rule than others: being confirmed as
 * standard is not enough while their profile is unknown.
 */
#include "WynfoldCore/Recovery/RecoveryRules.h"

#include "WynfoldCore/Setups/BrowserProfile.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace wynfold {
namespace {

constexpr double baseDeadline = 30;
constexpr double deadlinePerProfile = 4;
constexpr double longestDeadline = 90;
constexpr double startingUpPeriod = 10;
constexpr double foregroundReopenGap = 2;

bool hasSavedProfile(const SavedAssignment& assignment) {
    return assignment.windowIdentity && assignment.windowIdentity->browserProfile;
}

} // namespace

// MARK: the start of a recovery call

RecoveryRules::BundleGroups RecoveryRules::bundleGroups(const SavedSetup& setup) {
    BundleGroups groups;
    // A saved window without a bundle ID names no app to look for, so it joins no group. Each
    // group made here therefore has at least one entry, in saved order.
    for (const auto& assignment : setup.assignments)
        if (!assignment.bundleID.empty())
            groups[assignment.bundleID].push_back(assignment);
    return groups;
}

double RecoveryRules::recoveryDeadline(const SavedSetup& setup) {
    const auto profiles = std::ranges::count_if(setup.assignments, hasSavedProfile);
    // The count is of saved windows, not of distinct profiles. None gives 30 seconds, five give 30
    // + 4 * 5 = 50, and from fifteen on the limit of 90 holds.
    return std::min(baseDeadline + deadlinePerProfile * static_cast<double>(profiles),
                    longestDeadline);
}

bool RecoveryRules::hasBrowserProfiles(const BundleGroups& groups) {
    const auto browser = groups.find(std::string(BrowserProfile::browserBundleID));
    return browser != groups.end() && std::ranges::any_of(browser->second, hasSavedProfile);
}

bool RecoveryRules::isStartingUp(const AppInstance& instance, Date now) {
    if (!instance.isFinishedLaunching)
        return true;
    // Without a launch date the ten-second period cannot be measured, so an app that reports it
    // has finished launching is taken at its word.
    if (!instance.launchDate)
        return false;
    return now.secondsSince(*instance.launchDate) < startingUpPeriod;
}

// MARK: saved windows

bool RecoveryRules::isUnclaimed(const SavedAssignment& assignment, const ClaimedWindows& claimed) {
    return !claimed.contains(assignment.id);
}

// An app stays in the set until its last saved window is claimed, so a partly restored app is
// still listed.
std::set<std::string> RecoveryRules::missingBundles(const BundleGroups& groups,
                                                    const ClaimedWindows& claimed) {
    std::set<std::string> missing;
    for (const auto& [bundleID, group] : groups)
        if (std::ranges::any_of(group,
                                [&](const auto& entry) { return isUnclaimed(entry, claimed); }))
            missing.insert(bundleID);
    return missing;
}

bool RecoveryRules::isOutstanding(const SavedAssignment& assignment, const ClaimedWindows& claimed,
                                  const LaunchErrors& launchErrors,
                                  const ApplicationLaunches& recoveryLaunches,
                                  const std::set<std::string>& settledBundles) {
    const auto& bundleID = assignment.bundleID;
    // An app that already has an error sentence or is settled has its answer, so none of its saved
    // windows is waited for any longer.
    if (!isUnclaimed(assignment, claimed) || launchErrors.contains(bundleID) ||
        settledBundles.contains(bundleID))
        return false;
    // The launch's own error counts too, even when launchErrors has no entry for the app yet.
    if (const auto launch = recoveryLaunches.find(bundleID);
        launch != recoveryLaunches.end() && launch->second->error)
        return false;
    // A browser window saved without a profile cannot be tied to any profile, so it is not
    // outstanding; windows of other apps need none.
    return !BrowserProfile::isBrowser(bundleID) || hasSavedProfile(assignment);
}

// MARK: live windows

bool RecoveryRules::isUnclaimedWindow(const RestoreWindow& window, const ClaimedWindows& claimed) {
    // Claims are keyed by saved window, so the live one has to be searched for among the values.
    return std::ranges::none_of(
        claimed, [&](const auto& entry) { return entry.second.hasSameIdentity(window); });
}

bool RecoveryRules::isCheckCandidate(const AppWindow& window,
                                     const std::set<std::string>& missingBundles,
                                     bool hasBrowserProfiles, bool confirmedStandard) {
    if (!missingBundles.contains(window.bundleID))
        return false;
    // A confirmed window normally needs no further check. The exception is a browser window
    // without a profile while the setup has saved profiles, because its profile is still needed to
    // match it.
    return !confirmedStandard ||
           (hasBrowserProfiles && BrowserProfile::isBrowser(window.bundleID) &&
            hasUnknownBrowserProfile(window));
}

bool RecoveryRules::isDueForCheck(const AppWindow& window, const WindowChecks& checks, Date now) {
    // A window with no check on record is due at once.
    const auto retry = checkRetry(window, checks);
    return !retry || retry->isDue(now);
}

std::optional<RestoreRetry> RecoveryRules::checkRetry(const AppWindow& window,
                                                      const WindowChecks& checks) {
    const auto check = checks.find(window.id);
    // A window number may turn up again on a different window. The identity test keeps that window
    // from inheriting the earlier one's attempts and waiting time.
    if (check == checks.end() || !check->second.window.hasSameIdentity(window.restoreIdentity()))
        return std::nullopt;
    return check->second.retry;
}

bool RecoveryRules::needsCheck(const AppWindow& candidate, const std::string& bundleID,
                               bool confirmedStandard,
                               const std::optional<SavedWindowIdentity>& verifiedIdentity,
                               const WindowChecks& checks) {
    if (candidate.bundleID != bundleID)
        return false;
    // Only the verified identity counts here; a profile in the candidate's own identity does not.
    const bool unknownProfile = BrowserProfile::isBrowser(bundleID) &&
                                !(verifiedIdentity && verifiedIdentity->browserProfile);
    if (confirmedStandard && !unknownProfile)
        return false;
    const auto retry = checkRetry(candidate, checks);
    // Unlike isDueForCheck, this asks whether attempts are left, not whether the next one is due:
    // a window waiting between two tries still needs its check.
    return !retry || retry->attempts < RestoreRetry::maximumAttempts;
}

bool RecoveryRules::hasStandardWindow(const std::string& bundleID,
                                      const std::vector<AppWindow>& windows,
                                      const ConfirmedStandard& confirmedStandard) {
    return std::ranges::any_of(windows, [&](const AppWindow& window) {
        return window.bundleID == bundleID && confirmedStandard(window);
    });
}

std::vector<RestoreWindow>
RecoveryRules::confirmedWindowsForReadiness(const std::vector<AppWindow>& ordinary,
                                            const ClaimedWindows& claimed,
                                            const ConfirmedStandard& confirmedStandard) {
    std::vector<RestoreWindow> confirmed;
    for (const auto& window : ordinary) {
        if (!confirmedStandard(window))
            continue;
        auto identity = window.restoreIdentity();
        // Windows already claimed are left out, so what remains can still serve a saved window.
        if (isUnclaimedWindow(identity, claimed))
            confirmed.push_back(std::move(identity));
    }
    return confirmed;
}

bool RecoveryRules::hasUnknownBrowserProfile(const AppWindow& window) {
    // A missing identity and an identity without a profile both count as unknown.
    return !(window.identity && window.identity->browserProfile);
}

bool RecoveryRules::showsAnyWindow(const std::string& bundleID,
                                   const std::vector<AppWindow>& windows) {
    return std::ranges::find(windows, bundleID, &AppWindow::bundleID) != windows.end();
}

bool RecoveryRules::allBrowserWindowsConfirmed(const std::vector<AppWindow>& windows,
                                               const ConfirmedStandard& confirmedStandard) {
    // Windows of other apps pass without being asked about, and with no browser window at all the
    // answer is true.
    return std::ranges::all_of(windows, [&](const AppWindow& window) {
        return !BrowserProfile::isBrowser(window.bundleID) || confirmedStandard(window);
    });
}

// MARK: processes and requests

std::optional<AppInstance>
RecoveryRules::currentBrowserProcess(const std::vector<AppInstance>& running,
                                     const std::vector<RestoreWindow>& observedBrowserWindows) {
    std::vector<AppInstance> processes;
    std::ranges::copy_if(running, std::back_inserter(processes), isBrowserProcess);
    // Owning an observed window is the strongest evidence, then having finished launching, then
    // merely running. If processes 100 and 200 run and the windows belong to 200, then 200 is
    // returned even though 100 is listed first.
    const auto ownsWindow = std::ranges::find_if(processes, [&](const AppInstance& process) {
        return std::ranges::find(observedBrowserWindows, process.pid, &RestoreWindow::pid) !=
               observedBrowserWindows.end();
    });
    if (ownsWindow != processes.end())
        return *ownsWindow;
    const auto finished = std::ranges::find_if(processes, &AppInstance::isFinishedLaunching);
    if (finished != processes.end())
        return *finished;
    if (!processes.empty())
        return processes.front();
    return std::nullopt;
}

bool RecoveryRules::isStillLaunching(const std::string& bundleID,
                                     const std::vector<AppInstance>& liveInstances,
                                     const ApplicationLaunches& recoveryLaunches) {
    // An unfinished launch counts even while no process of the app is listed yet.
    if (const auto launch = recoveryLaunches.find(bundleID);
        launch != recoveryLaunches.end() && !launch->second->finished)
        return true;
    return std::ranges::any_of(liveInstances,
                               [](const AppInstance& app) { return !app.isFinishedLaunching; });
}

bool RecoveryRules::isReopenPending(const AppLaunchAttempt& attempt,
                                    const std::vector<AppInstance>& liveInstances, Date now) {
    // Up to two activation attempts leave the decision to isPending; a third ends the wait
    // whatever the process looks like.
    if (attempt.activationAttempts > 2)
        return false;
    // With no live process, an absent number and date are passed on; otherwise the first instance
    // stands for the app.
    if (liveInstances.empty())
        return attempt.isPending(std::nullopt, std::nullopt, now);
    return attempt.isPending(liveInstances.front().pid, liveInstances.front().launchDate, now);
}

bool RecoveryRules::activationGapPassed(double secondsSinceLastForegroundReopen) {
    return secondsSinceLastForegroundReopen >= foregroundReopenGap;
}

double RecoveryRules::secondsSinceLaunchCompletion(const ApplicationLaunch& launch, Date now) {
    // An unfinished launch reports no time passed, so a caller waiting for a minimum goes on
    // waiting.
    if (!launch.finishedAt)
        return 0;
    const double seconds = now.secondsSince(*launch.finishedAt);
    // A clock set back makes the time passed unknowable. A finish at 100 seen from 95 gives -5,
    // which becomes infinity, so a wait ends at once instead of lasting until the clock catches
    // up.
    return seconds < 0 ? std::numeric_limits<double>::infinity() : seconds;
}

// MARK: browser requests

std::optional<std::uint32_t>
RecoveryRules::requestTarget(const ChromeProfileLaunchPlan::Deficit& deficit,
                             const SavedSetup& setup, const ClaimedWindows& claimed,
                             const WindowMatchPlan& plan) {
    std::optional<std::uint32_t> target;
    for (const auto& assignment : setup.assignments) {
        // The profile test has to come before the folder comparison, which reads through the
        // optional identity and profile.
        if (!BrowserProfile::isBrowser(assignment.bundleID) || !isUnclaimed(assignment, claimed) ||
            !hasSavedProfile(assignment) ||
            assignment.windowIdentity->browserProfile->directory != deficit.profile.directory)
            continue;
        // One unresolved saved window of this profile voids the whole search, even after a target
        // was found: with 4 unavailable and 7 unresolved the answer is absent, not 4.
        if (plan.unresolved.contains(assignment.id))
            return std::nullopt;
        // The lowest id wins whatever the saved order, so 9 followed by 4 yields 4.
        if (plan.unavailable.contains(assignment.id) && (!target || assignment.id < *target))
            target = assignment.id;
    }
    return target;
}

bool RecoveryRules::isProfileOpen(const ChromeProfileLaunchPlan::Deficit& deficit,
                                  const std::vector<RestoreWindow>& observedBrowserWindows) {
    // Whether a window is claimed plays no part; windows of unknown profile do not count as open
    // in this one.
    return std::ranges::any_of(observedBrowserWindows, [&](const RestoreWindow& window) {
        return window.identity && window.identity->browserProfile &&
               window.identity->browserProfile->directory == deficit.profile.directory;
    });
}

bool RecoveryRules::stillTargetsProfile(const ChromeWindowOpenAttempt& request,
                                        const SavedSetup& setup) {
    // A request that singled out no saved window cannot be tied to one in the setup.
    if (!request.assignmentID)
        return false;
    // The setup may differ from the one the request was made for, so the id alone is not enough:
    // the saved window must still be in the same profile folder.
    return std::ranges::any_of(setup.assignments, [&](const SavedAssignment& assignment) {
        return assignment.id == *request.assignmentID && hasSavedProfile(assignment) &&
               assignment.windowIdentity->browserProfile->directory == request.profile.directory;
    });
}

} // namespace wynfold
