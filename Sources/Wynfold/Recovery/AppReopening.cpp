// App reopening within a recovery pass: which closed apps are opened in the background, which
// running apps without a window are asked for one, which are brought to the front when they
// still show none, and which requests have run their course. Requests and their launch records
// live in the host's reopen records, so a later call sees them; the browser is never opened here.
// An app opens from its installed entry, else from the command line a saved window of it kept.
#include "Wynfold/Engine/ApplicationLaunchRequest.h"
#include "Wynfold/Recovery/RecoveryPass.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Recovery/AppReopenPolicy.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <algorithm>
#include <map>

namespace wynfold {
namespace {

constexpr double settledAfter = 3.0;      // seconds before a running app is asked for a window
constexpr double staleUntiedRequest = 60; // seconds a request without a process may stay
constexpr auto windowWait = platform::seconds(2.0);
constexpr auto windowPoll = platform::seconds(0.1);

} // namespace

void RecoveryPass::openApps() {
    pendingForegroundReopen_.reset();
    resolveWindowLaunches();
    if (!opensClosedApps_)
        return;
    for (const auto& [bundleID, group] : bundleGroups_) {
        // A window its process showed alone comes back from a start of its own; the app's
        // other windows from the app.
        std::vector<SavedAssignment> ownWindows, appWindows;
        for (const auto& saved : group)
            (saved.launchCommand && saved.launchCommand->windowOwnsProcess ? ownWindows
                                                                           : appWindows)
                .push_back(saved);
        if (!appWindows.empty())
            openApp(bundleID, appWindows);
        if (!ownWindows.empty())
            startOwnWindows(bundleID, ownWindows);
    }
}

std::optional<RecoveryPass::AppOpening>
RecoveryPass::appOpening(const std::string& bundleID, const std::vector<SavedAssignment>& group) {
    // Only an application entry installed under exactly the saved id is opened: a saved id is
    // outside input, and what it names is never run from anywhere else.
    auto& workspace = run_.engine.backend().workspace();
    const auto location = workspace.urlForApplication(bundleID);
    if (location && workspace.bundleIdentifier(*location) == bundleID)
        return AppOpening(*location);
    // A saved command runs only its program at the absolute path it names.
    std::map<std::uint32_t, std::string> refused; // saved window number → why its command fails
    std::optional<std::string> firstRefusal;
    bool everyWindowHasCommand = true;
    for (const auto& saved : group) {
        if (!saved.launchCommand) {
            everyWindowHasCommand = false;
            continue;
        }
        const auto problem = workspace.commandProblem(*saved.launchCommand);
        if (!problem)
            return AppOpening(*saved.launchCommand);
        auto sentence = recoverySentences::commandCannotStart(saved.appName, bundleID,
                                                              *saved.launchCommand, *problem);
        firstRefusal = firstRefusal.value_or(sentence);
        refused.emplace(saved.id, std::move(sentence));
    }
    // Nothing opens the app. A window whose command was tried names its own program and fault;
    // the app's sentence speaks for the others, and names a program only when every window had
    // one.
    const std::string appName = group.empty() ? "App" : group.front().appName;
    recovery_.launchErrors[bundleID] = everyWindowHasCommand && firstRefusal
                                           ? *firstRefusal
                                           : recoverySentences::notInstalled(appName, bundleID);
    recovery_.windowLaunchErrors.merge(refused);
    return std::nullopt;
}

void RecoveryPass::noteStartingFolder(const LaunchCommand& command,
                                      const std::vector<SavedAssignment>& windows) {
    const auto& folder = command.workingDirectory;
    if (!folder)
        return;
    const auto problem = run_.engine.backend().workspace().folderProblem(*folder);
    if (!problem)
        return;
    for (const auto& saved : windows)
        if (saved.launchCommand && *saved.launchCommand == command)
            run_.session.windowNotes[saved.id] =
                recoverySentences::startedInHomeFolder(*folder, *problem);
}

void RecoveryPass::openApp(const std::string& bundleID, const std::vector<SavedAssignment>& group) {
    checkCancellation(run_.token);
    if (bundleID == BrowserProfile::browserBundleID ||
        std::ranges::none_of(group,
                             [&](const SavedAssignment& saved) {
                                 return RecoveryRules::isUnclaimed(saved, claimedWindows_);
                             }) ||
        recovery_.launchErrors.contains(bundleID))
        return;

    auto& engine = run_.engine;
    auto& records = run_.host.appReopenRecords();
    const auto live = liveInstances(bundleID);
    const auto instance = live.empty() ? std::nullopt : std::optional(live.front());

    // A window shows: the request did its work.
    const auto confirmed = [this](const AppWindow& window) { return isConfirmedStandard(window); };
    const auto presence =
        RecoveryRules::hasStandardWindow(bundleID, run_.desktop.windows(), confirmed)
            ? AppWindowPresence::present
            : engine.appWindowPresence(bundleID);
    if (presence == AppWindowPresence::present) {
        records.forget(bundleID);
        return;
    }

    const auto now = run_.now();
    const auto isPending = [&] {
        const auto request = records.appReopenRequests.find(bundleID);
        return request != records.appReopenRequests.end() &&
               request->second.isPending(instance ? std::optional(instance->pid) : std::nullopt,
                                         instance ? instance->launchDate : std::nullopt, now);
    };
    const auto request = [&]() -> AppLaunchAttempt* {
        const auto found = records.appReopenRequests.find(bundleID);
        return found == records.appReopenRequests.end() ? nullptr : &found->second;
    };
    const auto launch = [&]() -> ApplicationLaunch* {
        const auto found = records.appReopenLaunches.find(bundleID);
        return found == records.appReopenLaunches.end() ? nullptr : found->second.get();
    };

    // A request that has run its course goes. One not yet tied to a process stays a minute, so
    // that its process can still be copied in; a clock set back before it ends it too.
    if (request() && launch() && launch()->finished && !isPending()) {
        const double age = now.secondsSince(request()->requestedAt);
        if (request()->pid || launch()->error || age >= staleUntiedRequest || age < 0)
            records.forget(bundleID);
    }

    if (request() && launch() && launch()->finished) {
        if (!request()->pid) {
            request()->pid = launch()->pid;
            request()->launchDate = launch()->launchDate;
        }
        if (launch()->error) {
            recovery_.launchErrors[bundleID] = recoverySentences::couldNotOpen(*launch()->error);
            return;
        }
    }

    const bool pending = isPending();
    bool activate = false;
    if (request() && pending &&
        (!lastForegroundReopen_ || RecoveryRules::activationGapPassed(
                                       run_.clock().now().secondsSince(*lastForegroundReopen_))))
        activate = AppReopenPolicy::shouldActivate(
            {.presence = presence,
             .finishedLaunching = instance && instance->isFinishedLaunching,
             .launchFinished = launch() && launch()->finished,
             .launchFailed = launch() && launch()->error,
             .secondsSinceCompletion =
                 launch() ? RecoveryRules::secondsSinceLaunchCompletion(*launch(), now) : 0,
             .activationAttempts = request()->activationAttempts});

    bool open = activate;
    if (!recoveryLaunches_.contains(bundleID)) {
        const bool finishedLaunching = std::ranges::all_of(
            live, [](const AppInstance& app) { return app.isFinishedLaunching; });
        open = open || AppReopenPolicy::shouldOpen({.isRunning = instance.has_value(),
                                                    .finishedLaunching = finishedLaunching,
                                                    .presence = presence,
                                                    .settled = elapsed() >= settledAfter,
                                                    .requestPending = pending});
    }
    if (!open)
        return;

    const std::string appName = group.empty() ? "App" : group.front().appName;
    const auto opening = appOpening(bundleID, group);
    if (!opening)
        return;
    if (activate && instance) {
        // Running a saved command again starts another process, which asks the running one for
        // nothing: only an entry can bring a running app to the front.
        const auto* location = std::get_if<std::string>(&*opening);
        if (location && !pendingForegroundReopen_)
            pendingForegroundReopen_ =
                ForegroundReopen{bundleID, appName, *location, instance->pid, instance->launchDate};
        return;
    }
    if (const auto* command = std::get_if<LaunchCommand>(&*opening))
        noteStartingFolder(*command, group);
    startBackgroundOpen(bundleID, appName, *opening, instance);
}

void RecoveryPass::startBackgroundOpen(const std::string& bundleID, const std::string& appName,
                                       const AppOpening& opening,
                                       const std::optional<AppInstance>& app) {
    showProgress("Opening " + appName + "…");
    run_.host.addActivity("Opening " + appName, "Requested an app window because none is open.",
                          std::nullopt);
    auto& workspace = run_.engine.backend().workspace();
    const auto* location = std::get_if<std::string>(&opening);
    auto launch =
        location ? requestApplicationLaunch(workspace, run_.clock(), *location,
                                            LaunchActivation::background)
                 : requestCommandLaunch(workspace, run_.clock(), std::get<LaunchCommand>(opening),
                                        bundleID, LaunchActivation::background);
    run_.session.startupBundles.insert(bundleID);
    recoveryLaunches_[bundleID] = launch;
    auto& records = run_.host.appReopenRecords();
    records.appReopenLaunches[bundleID] = std::move(launch);
    records.appReopenRequests[bundleID] =
        AppLaunchAttempt{.requestedAt = run_.now(),
                         .pid = app ? std::optional(app->pid) : std::nullopt,
                         .launchDate = app ? app->launchDate : std::nullopt};
}

QCoro::Task<void> RecoveryPass::reopenInForeground() {
    if (!pendingForegroundReopen_)
        co_return;
    const auto queued = *pendingForegroundReopen_;
    auto& engine = run_.engine;
    auto& workspace = engine.backend().workspace();
    // The app that was seen must still run as the same launch and still show no window.
    const auto app = workspace.runningApplication(queued.pid);
    if (!app || app->isTerminated || app->launchDate != queued.launchDate ||
        engine.appWindowPresence(queued.bundleID) != AppWindowPresence::absent)
        co_return;
    checkCancellation(run_.token);

    showProgress("Opening " + queued.appName + "…");
    auto& records = run_.host.appReopenRecords();
    const auto earlier = records.appReopenRequests.find(queued.bundleID);
    const int attempt =
        (earlier == records.appReopenRequests.end() ? 0 : earlier->second.activationAttempts) + 1;
    run_.host.addActivity("Activating " + queued.appName,
                          "No window is open after the previous request finished. Foreground "
                          "reopen " +
                              std::to_string(attempt) + " of 3.",
                          std::nullopt);
    auto launch = requestApplicationLaunch(workspace, run_.clock(), queued.location,
                                           LaunchActivation::foreground);
    run_.session.startupBundles.insert(queued.bundleID);
    lastForegroundReopen_ = run_.clock().now();
    recoveryLaunches_[queued.bundleID] = launch;
    records.appReopenLaunches[queued.bundleID] = launch;
    records.appReopenRequests[queued.bundleID] = AppLaunchAttempt{.requestedAt = run_.now(),
                                                                  .pid = app->pid,
                                                                  .launchDate = app->launchDate,
                                                                  .activationAttempts = attempt};

    const auto waitStart = run_.clock().now();
    while (run_.clock().now() - waitStart < windowWait) {
        checkCancellation(run_.token);
        if (engine.appWindowPresence(queued.bundleID) != AppWindowPresence::absent ||
            (launch->finished && launch->error))
            break;
        co_await sleep(run_.clock(), windowPoll, run_.token);
    }
}

} // namespace wynfold
