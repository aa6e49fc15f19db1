// The named choices of app recovery: which saved windows are still open, which apps still need
// work, which live windows still need a standard-window check and which is checked next, which
// process of an app counts, whether a reopen request is still under way, and which saved window
// a browser-profile request is for. The recovery pass,
// app reopening and the outcome all decide through these, so that each choice has one
// definition. Pure functions of their inputs; what the window engine knows comes in as values.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Matching/WindowMatchPlan.h"
#include "WynfoldCore/Recovery/AppInstance.h"
#include "WynfoldCore/Recovery/AppLaunchAttempt.h"
#include "WynfoldCore/Recovery/ApplicationLaunch.h"
#include "WynfoldCore/Recovery/ChromeProfileLaunchPlan.h"
#include "WynfoldCore/Recovery/ChromeWindowOpenAttempt.h"
#include "WynfoldCore/Restore/RestoreRetry.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedAssignment.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SavedWindowIdentity.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

struct RecoveryRules {
    // The saved windows with an app id, grouped by it (in ascending app-id order), each
    // group in setup order.
    using BundleGroups = std::map<std::string, std::vector<SavedAssignment>>;
    // Saved window number to the live window the restore has taken on for it.
    using ClaimedWindows = std::map<std::uint32_t, RestoreWindow>;
    // One live window's standard-window checks: the identity seen at the last check and the
    // schedule of the next ones.
    struct WindowCheck {
        RestoreWindow window;
        RestoreRetry retry;
    };
    using WindowChecks = std::map<std::uint32_t, WindowCheck>; // by live window number
    // App id to the sentence why the app's windows cannot be restored.
    using LaunchErrors = std::map<std::string, std::string>;
    // The window engine's cached verdict that a window is a standard window of its app launch.
    using ConfirmedStandard = std::function<bool(const AppWindow&)>;

    // MARK: the start of a recovery call

    static BundleGroups bundleGroups(const SavedSetup& setup);
    // Seconds a recovery call may wait: 30, and 4 more for every saved window with a browser
    // profile (whatever its app id), 90 at most.
    static double recoveryDeadline(const SavedSetup& setup);
    // The browser's group holds a saved window with a browser profile.
    static bool hasBrowserProfiles(const BundleGroups& groups);
    // The app is still launching, or was launched less than 10 seconds before `now` (or after
    // it); unknown for an app that finished launching without a launch date.
    static bool isStartingUp(const AppInstance& instance, Date now);

    // MARK: saved windows

    static bool isUnclaimed(const SavedAssignment& assignment, const ClaimedWindows& claimed);
    // The apps that still have a saved window without a claimed live window.
    static std::set<std::string> missingBundles(const BundleGroups& groups,
                                                const ClaimedWindows& claimed);
    // A saved window the readiness test waits for: unclaimed, its app has no sentence, its
    // launch of this call did not fail, its app has not settled, and it is no browser window
    // saved without a profile (nothing could tell which window stands for it).
    static bool isOutstanding(const SavedAssignment& assignment, const ClaimedWindows& claimed,
                              const LaunchErrors& launchErrors,
                              const ApplicationLaunches& recoveryLaunches,
                              const std::set<std::string>& settledBundles);

    // MARK: live windows

    // No claimed window is this window of this app launch.
    static bool isUnclaimedWindow(const RestoreWindow& window, const ClaimedWindows& claimed);
    // A window of an app in `missingBundles` that is not confirmed standard, or, while the setup
    // has saved browser profiles, a browser window whose profile is not known.
    static bool isCheckCandidate(const AppWindow& window,
                                 const std::set<std::string>& missingBundles,
                                 bool hasBrowserProfiles, bool confirmedStandard);
    // Never checked, its number now belongs to another window, or its next check is due at
    // `now` (wall clock).
    static bool isDueForCheck(const AppWindow& window, const WindowChecks& checks, Date now);
    // The schedule of the window's checks so far; absent when it had none as this window.
    static std::optional<RestoreRetry> checkRetry(const AppWindow& window,
                                                  const WindowChecks& checks);
    // The candidate of `bundleID` still awaits a check: it is not confirmed standard, or it is a
    // confirmed browser window whose recorded identity has no profile, and its checks are not
    // exhausted.
    static bool needsCheck(const AppWindow& candidate, const std::string& bundleID,
                           bool confirmedStandard,
                           const std::optional<SavedWindowIdentity>& verifiedIdentity,
                           const WindowChecks& checks);
    // Some window of the app is confirmed standard.
    static bool hasStandardWindow(const std::string& bundleID,
                                  const std::vector<AppWindow>& windows,
                                  const ConfirmedStandard& confirmedStandard);
    // The confirmed standard windows among `ordinary` that no saved window claimed, as the
    // readiness test compares them.
    static std::vector<RestoreWindow>
    confirmedWindowsForReadiness(const std::vector<AppWindow>& ordinary,
                                 const ClaimedWindows& claimed,
                                 const ConfirmedStandard& confirmedStandard);
    // A browser window whose profile is not known.
    static bool hasUnknownBrowserProfile(const AppWindow& window);
    static bool showsAnyWindow(const std::string& bundleID, const std::vector<AppWindow>& windows);
    // Every live browser window is confirmed standard; true when there is none.
    static bool allBrowserWindowsConfirmed(const std::vector<AppWindow>& windows,
                                           const ConfirmedStandard& confirmedStandard);

    // MARK: processes and requests

    static bool isLiveInstance(const AppInstance& instance) { return !instance.isTerminated; }
    static bool isBrowserProcess(const AppInstance& instance) {
        return !instance.isTerminated && instance.pid >= 1;
    }
    // Of the browser's running processes (the workspace's order), the first browser process
    // that owns one of the observed browser windows, else the first that finished launching,
    // else the first.
    static std::optional<AppInstance>
    currentBrowserProcess(const std::vector<AppInstance>& running,
                          const std::vector<RestoreWindow>& observedBrowserWindows);
    // This call's launch of the app has not finished, or a live instance is still launching.
    static bool isStillLaunching(const std::string& bundleID,
                                 const std::vector<AppInstance>& liveInstances,
                                 const ApplicationLaunches& recoveryLaunches);
    // The request made at most two activations and still stands for the first live instance.
    static bool isReopenPending(const AppLaunchAttempt& attempt,
                                const std::vector<AppInstance>& liveInstances, Date now);
    // At least 2 seconds (monotonic) passed since the last foreground reopen.
    static bool activationGapPassed(double secondsSinceLastForegroundReopen);
    // Wall-clock seconds since the launch's answer; 0 without one. A clock set back since then
    // makes the interval unknowable, and it counts as long past, so that waiting on it cannot
    // hold recovery up for as long as the clock was set back.
    static double secondsSinceLaunchCompletion(const ApplicationLaunch& launch, Date now);

    // MARK: browser requests

    // The saved window a request for the deficit's profile is meant for: of the unclaimed
    // browser windows saved in that profile folder, none while the plan still has one of them
    // undecided, else the lowest-numbered one the plan finds no live window for.
    static std::optional<std::uint32_t>
    requestTarget(const ChromeProfileLaunchPlan::Deficit& deficit, const SavedSetup& setup,
                  const ClaimedWindows& claimed, const WindowMatchPlan& plan);
    // An observed browser window shows the deficit's profile, so the browser is asked for a new
    // window in it rather than for the profile.
    static bool isProfileOpen(const ChromeProfileLaunchPlan::Deficit& deficit,
                              const std::vector<RestoreWindow>& observedBrowserWindows);
    // The setup still holds the request's saved window, saved in the request's profile folder.
    static bool stillTargetsProfile(const ChromeWindowOpenAttempt& request,
                                    const SavedSetup& setup);
};

} // namespace wynfold
