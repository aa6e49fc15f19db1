/*
 * Plays the workspace over the desktop's records of apps, programs and requests. An app counts as
 * running while its record has a pid. Opening calls log the request first, then find the app or
 * program and either reuse a running process or start one after its launch delay. Their
 * completions go through the desktop's delayed calls, even with a zero delay, instead of being
 * called directly.
 */
#include "Platform/Simulated/SimulatedWorkspace.h"

#include "Platform/Simulated/SimulatedDesktop.h"
#include "Platform/Workspace/WindowManagerApp.h"

#include <algorithm>
#include <cerrno>

namespace wynfold::platform::simulated {

std::vector<RunningApplication> SimulatedWorkspace::runningApplications() {
    std::vector<RunningApplication> running;
    for (const auto& candidate : desktop_.apps_)
        if (candidate.pid)
            running.push_back(candidate.running());
    // Sorting by pid makes the result independent of the order of the app records.
    std::sort(
        running.begin(), running.end(),
        [](const RunningApplication& a, const RunningApplication& b) { return a.pid < b.pid; });
    return running;
}

std::optional<RunningApplication> SimulatedWorkspace::runningApplication(std::int32_t pid) {
    // Live apps are searched first, so a pid that is in use again gives the running app and not
    // the ended one.
    if (const SimulatedApp* found = desktop_.appWithPID(pid))
        return found->running();
    // A process that ended is still known, as terminated.
    if (const auto ended = desktop_.terminated_.find(pid); ended != desktop_.terminated_.end())
        return ended->second;
    return std::nullopt;
}

std::optional<std::string> SimulatedWorkspace::urlForApplication(const std::string& bundleID) {
    // A process a command started is not installed under its id.
    for (const auto& candidate : desktop_.apps_)
        if (candidate.bundleID == bundleID && !candidate.location.empty())
            return candidate.location;
    return std::nullopt;
}

std::optional<std::string> SimulatedWorkspace::bundleIdentifier(const std::string& location) {
    // An empty location must match nothing, or it would find the first app that has no location.
    for (const auto& candidate : desktop_.apps_)
        if (!location.empty() && candidate.location == location)
            return candidate.bundleID;
    return std::nullopt;
}

std::optional<std::string> SimulatedWorkspace::bundleExecutable(const std::string& location) {
    for (const auto& candidate : desktop_.apps_)
        if (candidate.location == location)
            return candidate.executable;
    return std::nullopt;
}

std::optional<std::string> SimulatedWorkspace::applicationDataFolder(const std::string& bundleID) {
    if (const SimulatedApp* found = desktop_.app(bundleID))
        return found->dataFolder;
    return std::nullopt;
}

std::optional<AppIcon> SimulatedWorkspace::applicationIcon(const std::string& bundleID) {
    if (const SimulatedApp* found = desktop_.app(bundleID))
        return found->icon;
    return std::nullopt;
}

void SimulatedWorkspace::openApplication(const std::string& location,
                                         const OpenConfiguration& configuration,
                                         OpenCompletion completion) {
    // Logged before anything is looked up, so requests that fail are on record too, with the time
    // they were made.
    desktop_.openRequests_.push_back({location, configuration, desktop_.clock_.now()});
    // Wraps a result in a callback that owns copies of everything it needs, so it doesn't depend
    // on the caller's arguments when it runs. The completion may be empty.
    const auto finish = [completion](std::optional<RunningApplication> opened,
                                     std::optional<std::string> error) {
        return [completion, opened, error](SimulatedDesktop&) {
            if (completion)
                completion(opened, error);
        };
    };
    // The overview is recognised before the app look-up. Its completion gets neither an app nor an
    // error, and it does not wait for the overview to show.
    if (location == platform::missionControlLocation) {
        desktop_.missionControl_.show();
        desktop_.after(Duration{0}, finish(std::nullopt, std::nullopt));
        return;
    }
    const auto found = bundleIdentifier(location);
    if (!found) {
        desktop_.after(Duration{0}, finish(std::nullopt, "The application can’t be found."));
        return;
    }
    // No null check is needed, because the id has just come from an app record.
    SimulatedApp* opened = desktop_.app(*found);
    // A running app is reused unless a new instance is asked for. Its reopen windows are added
    // before the snapshot for the completion is taken.
    if (opened->pid && !configuration.createsNewApplicationInstance) {
        if (configuration.activates)
            activate(*opened->pid);
        desktop_.openWindows(*opened, opened->windowsOnReopen);
        desktop_.after(Duration{0}, finish(opened->running(), std::nullopt));
        return;
    }
    // Only the id is kept across the delay, and the app is looked up again when it ends. The
    // launch error is read then as well, so an error set during the delay still makes the launch
    // fail, and no process is started.
    const auto bundleID = *found;
    desktop_.after(opened->launchDelay, [bundleID, completion](SimulatedDesktop& desktop) {
        SimulatedApp* launched = desktop.app(bundleID);
        if (launched->launchError) {
            if (completion)
                completion(std::nullopt, launched->launchError);
            return;
        }
        desktop.startProcess(*launched);
        if (completion)
            completion(launched->running(), std::nullopt);
    });
}

void SimulatedWorkspace::openCommand(const LaunchCommand& command, const std::string&,
                                     const OpenConfiguration&, OpenCompletion completion) {
    desktop_.commandRequests_.push_back(command);
    const auto file = desktop_.programFile(command.executable);
    // The verdict is reached at the time of the call and carried into the callback; the command is
    // not checked again after the delay.
    auto problem = commandProblem(command);
    // A known program takes its launch delay even when the command's text is at fault. An unknown
    // one has no delay to look up, so its failure is reported after zero delay.
    const auto delay = file ? desktop_.programs_.at(*file).launchDelay : Duration{0};
    desktop_.after(delay, [command, problem, completion](SimulatedDesktop& desktop) {
        // A command with a problem must not create a process record, so this step is skipped and
        // the completion gets the problem's sentence.
        SimulatedApp* started = problem ? nullptr : desktop.startProgramProcess(command);
        if (started)
            desktop.startProcess(*started);
        if (completion)
            completion(started ? std::optional(started->running()) : std::nullopt,
                       problem ? std::optional(problem->sentence) : std::nullopt);
    });
}

std::optional<CommandProblem> SimulatedWorkspace::commandProblem(const LaunchCommand& command) {
    // The text is checked first, so a command that has a bad text and a missing program reports
    // the text.
    if (auto problem = commandTextProblem(command))
        return problem;
    if (!desktop_.programFile(command.executable))
        return CommandProblem::missingProgram(command.executable);
    return std::nullopt;
}

std::optional<FolderProblem> SimulatedWorkspace::folderProblem(const std::string& path) {
    if (auto problem = folderTextProblem(path))
        return problem;
    // Past the text check, only paths entered in folderProblems_ have a problem; every other path
    // passes.
    const auto found = desktop_.folderProblems_.find(path);
    return found == desktop_.folderProblems_.end() ? std::nullopt : std::optional(found->second);
}

// Succeeds for every URL and records it, but only the overview's location has a further effect.
bool SimulatedWorkspace::openURL(const std::string& url) {
    desktop_.openedURLs_.push_back(url);
    if (url == platform::missionControlLocation)
        desktop_.missionControl_.show();
    return true;
}

bool SimulatedWorkspace::activate(std::int32_t pid) {
    SimulatedApp* activated = desktop_.appWithPID(pid);
    if (!activated)
        return false;
    // Unhiding is the only effect activation has on the app's record.
    activated->isHidden = false;
    return true;
}

std::optional<std::string> SimulatedWorkspace::bootSessionID() {
    return desktop_.bootSessionID_;
}

std::int32_t SimulatedWorkspace::currentProcessID() {
    const SimulatedApp* own = desktop_.app(SimulatedDesktop::ownBundleID);
    // Gives 0 both when the own app has no record and when it has no process.
    return own && own->pid ? *own->pid : 0;
}

int SimulatedWorkspace::probeProcess(std::int32_t pid) {
    // The window server's pid is compared separately from the app look-up, so it counts as alive
    // without an app.
    return desktop_.appWithPID(pid) || pid == desktop_.windowServerPID_ ? 0 : ESRCH;
}

std::optional<LaunchCommand> SimulatedWorkspace::processCommandLine(std::int32_t pid) {
    // Counts every attempt, including those for an unknown pid.
    ++desktop_.commandLineReads_;
    if (const SimulatedApp* found = desktop_.appWithPID(pid))
        return found->commandLine;
    return std::nullopt;
}

std::optional<std::string> SimulatedWorkspace::programFile(const std::string& path) {
    return desktop_.programFile(path);
}

std::optional<std::string> SimulatedWorkspace::executablePath(std::int32_t pid) {
    if (pid == desktop_.windowServerPID_)
        return std::string(SimulatedDesktop::windowServerPath);
    if (const SimulatedApp* found = desktop_.appWithPID(pid))
        return found->location;
    return std::nullopt;
}

} // namespace wynfold::platform::simulated
