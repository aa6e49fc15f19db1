// Saved windows started again from their own commands within a recovery pass. A program that
// shows each window from a process of its own (a terminal, say) brings back a closed window only
// through a start of its own, whether or not other windows of it are open; each start is tied
// to its saved window, as a browser's profile-window request is, so that the window it shows is
// restored as that saved window without a question, whatever its size. Each start, and each
// failure to start, is that window's alone. The starts live in the host's reopen records, so a
// later call resolves what an earlier one started.
#include "Wynfold/Engine/ApplicationLaunchRequest.h"
#include "Wynfold/Recovery/RecoveryPass.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <algorithm>

namespace wynfold {

void RecoveryPass::resolveWindowLaunches() {
    auto& launches = run_.host.appReopenRecords().windowLaunches;
    auto& workspace = run_.engine.backend().workspace();
    const auto now = run_.now();
    std::vector<RestoreWindow> unclaimed;
    for (const auto& window : run_.desktop.windows()) {
        const auto identity = window.restoreIdentity();
        const bool preserved = std::ranges::any_of(recovery_.preserved, [&](const auto& entry) {
            return entry.second.hasSameIdentity(identity);
        });
        if (!preserved && RecoveryRules::isUnclaimedWindow(identity, claimedWindows_))
            unclaimed.push_back(identity);
    }

    for (auto entry = launches.begin(); entry != launches.end();) {
        const auto& attempt = entry->second;
        const bool ofThisSetup = attempt.setupID == request_.setup.id;
        const bool stillMissing =
            ofThisSetup &&
            std::ranges::any_of(request_.setup.assignments, [&](const SavedAssignment& saved) {
                return saved.id == attempt.assignmentID;
            });
        // Another restore's start is left to it while it may still come; one whose saved window
        // has a live window again has done its work.
        if (!stillMissing) {
            entry =
                ofThisSetup || !attempt.isPending(now) ? launches.erase(entry) : std::next(entry);
            continue;
        }
        const auto& launch = attempt.launch;
        const auto process =
            launch && launch->pid ? workspace.runningApplication(*launch->pid) : std::nullopt;
        const bool processRuns =
            process && !process->isTerminated && process->launchDate == launch->launchDate;
        // The started process shows its saved window, whatever size the program opens it at and
        // whatever file its program turns out to be.
        if (processRuns) {
            run_.engine.countWindowsOfAnySize(*launch->pid, launch->launchDate);
            run_.session.startedProcesses[attempt.assignmentID].insert(*launch->pid);
        }
        const auto resolution = attempt.resolve(unclaimed, processRuns, now);
        if (const auto* arrived = std::get_if<WindowLaunchAttempt::Arrived>(&resolution)) {
            recovery_.preserved[attempt.assignmentID] = arrived->window;
            std::erase_if(unclaimed, [&](const RestoreWindow& window) {
                return window.hasSameIdentity(arrived->window);
            });
        } else if (const auto* failed = std::get_if<WindowLaunchAttempt::Failed>(&resolution)) {
            recovery_.windowLaunchErrors[attempt.assignmentID] =
                recoverySentences::couldNotOpen(failed->message);
        } else {
            ++entry;
            continue;
        }
        entry = launches.erase(entry);
    }
}

recoverySentences::AppFound RecoveryPass::findApp(const std::string& bundleID) const {
    using recoverySentences::AppFound;
    auto& workspace = run_.engine.backend().workspace();
    const auto location = workspace.urlForApplication(bundleID);
    if ((location && workspace.bundleIdentifier(*location) == bundleID) ||
        !liveInstances(bundleID).empty())
        return AppFound::elsewhere;
    const auto group = bundleGroups_.find(bundleID);
    const bool runnable =
        group != bundleGroups_.end() &&
        std::ranges::any_of(group->second, [&](const SavedAssignment& saved) {
            return saved.launchCommand && !workspace.commandProblem(*saved.launchCommand);
        });
    return runnable ? AppFound::elsewhere : AppFound::nowhere;
}

std::size_t RecoveryPass::windowLaunchesUnderWay(const std::string& bundleID) const {
    const auto& launches = run_.host.appReopenRecords().windowLaunches;
    return static_cast<std::size_t>(std::ranges::count_if(launches, [&](const auto& entry) {
        return entry.second.setupID == request_.setup.id && entry.second.bundleID == bundleID;
    }));
}

void RecoveryPass::startOwnWindows(const std::string& bundleID,
                                   const std::vector<SavedAssignment>& windows) {
    checkCancellation(run_.token);
    if (recovery_.launchErrors.contains(bundleID))
        return;
    auto& launches = run_.host.appReopenRecords().windowLaunches;
    auto& workspace = run_.engine.backend().workspace();
    const auto missing = request_.missingWindows.find(bundleID);
    const std::size_t needed =
        missing == request_.missingWindows.end() ? windows.size() : missing->second;
    std::size_t underWay = windowLaunchesUnderWay(bundleID);
    for (const auto& saved : windows) {
        if (underWay >= needed)
            return;
        if (!RecoveryRules::isUnclaimed(saved, claimedWindows_) ||
            recovery_.preserved.contains(saved.id) || startedWindows_.contains(saved.id) ||
            recovery_.windowLaunchErrors.contains(saved.id) ||
            launches.contains({request_.setup.id, saved.id}))
            continue;
        // Each window's command stands on its own: one that cannot run stops no other.
        const auto& command = *saved.launchCommand;
        if (const auto problem = workspace.commandProblem(command)) {
            recovery_.windowLaunchErrors[saved.id] = recoverySentences::commandCannotStart(
                saved.appName, bundleID, command, *problem, findApp(bundleID));
            continue;
        }
        noteStartingFolder(command, {saved});
        showProgress("Opening " + saved.appName + "…");
        run_.host.addActivity("Opening " + saved.appName,
                              "Started its program again for a saved window that is not open.",
                              std::nullopt);
        auto launch = requestCommandLaunch(workspace, run_.clock(), command, bundleID,
                                           LaunchActivation::background);
        run_.session.startupBundles.insert(bundleID);
        launches[{request_.setup.id, saved.id}] = WindowLaunchAttempt{.setupID = request_.setup.id,
                                                                      .assignmentID = saved.id,
                                                                      .bundleID = bundleID,
                                                                      .requestedAt = run_.now(),
                                                                      .launch = std::move(launch)};
        startedWindows_.insert(saved.id);
        ++underWay;
    }
}

} // namespace wynfold
