// The simulated workspace: running apps, opening apps and URLs, and process facts.
#include "Platform/Simulated/SimulatedDesktop.h"
#include "Platform/Workspace/WindowManagerApp.h"

#include <cerrno>

namespace wynfold::platform::simulated {

std::vector<RunningApplication> SimulatedDesktop::runningApplications() {
    std::vector<RunningApplication> running;
    for (const auto& candidate : apps_)
        if (candidate.pid)
            running.push_back(candidate.running());
    std::sort(
        running.begin(), running.end(),
        [](const RunningApplication& a, const RunningApplication& b) { return a.pid < b.pid; });
    return running;
}

std::optional<RunningApplication> SimulatedDesktop::runningApplication(std::int32_t pid) {
    if (const SimulatedApp* found = appWithPID(pid))
        return found->running();
    // A process that ended is still known, as terminated.
    if (const auto ended = terminated_.find(pid); ended != terminated_.end())
        return ended->second;
    return std::nullopt;
}

std::optional<std::string> SimulatedDesktop::urlForApplication(const std::string& bundleID) {
    if (const SimulatedApp* found = app(bundleID))
        return found->location;
    return std::nullopt;
}

std::optional<std::string> SimulatedDesktop::bundleIdentifier(const std::string& location) {
    for (const auto& candidate : apps_)
        if (candidate.location == location)
            return candidate.bundleID;
    return std::nullopt;
}

std::optional<std::string> SimulatedDesktop::bundleExecutable(const std::string& location) {
    for (const auto& candidate : apps_)
        if (candidate.location == location)
            return candidate.executable;
    return std::nullopt;
}

std::optional<std::string> SimulatedDesktop::applicationDataFolder(const std::string& bundleID) {
    if (const SimulatedApp* found = app(bundleID))
        return found->dataFolder;
    return std::nullopt;
}

std::optional<AppIcon> SimulatedDesktop::applicationIcon(const std::string& bundleID) {
    if (const SimulatedApp* found = app(bundleID))
        return found->icon;
    return std::nullopt;
}

void SimulatedDesktop::openApplication(const std::string& location,
                                       const OpenConfiguration& configuration,
                                       OpenCompletion completion) {
    openRequests_.push_back({location, configuration, clock_.now()});
    const auto finish = [completion](std::optional<RunningApplication> opened,
                                     std::optional<std::string> error) {
        return [completion, opened, error](SimulatedDesktop&) {
            if (completion)
                completion(opened, error);
        };
    };
    if (location == platform::missionControlLocation) {
        missionControl_.show();
        after(Duration{0}, finish(std::nullopt, std::nullopt));
        return;
    }
    const auto found = bundleIdentifier(location);
    if (!found) {
        after(Duration{0}, finish(std::nullopt, "The application can’t be found."));
        return;
    }
    SimulatedApp* opened = app(*found);
    if (opened->pid && !configuration.createsNewApplicationInstance) {
        if (configuration.activates)
            activate(*opened->pid);
        openWindows(*opened, opened->windowsOnReopen);
        after(Duration{0}, finish(opened->running(), std::nullopt));
        return;
    }
    const auto bundleID = *found;
    after(opened->launchDelay, [bundleID, completion](SimulatedDesktop& desktop) {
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

bool SimulatedDesktop::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    if (url == platform::missionControlLocation)
        missionControl_.show();
    return true;
}

bool SimulatedDesktop::activate(std::int32_t pid) {
    SimulatedApp* activated = appWithPID(pid);
    if (!activated)
        return false;
    activated->isHidden = false;
    return true;
}

std::int32_t SimulatedDesktop::currentProcessID() {
    const SimulatedApp* own = app(ownBundleID);
    return own && own->pid ? *own->pid : 0;
}

int SimulatedDesktop::probeProcess(std::int32_t pid) {
    return appWithPID(pid) || pid == windowServerPID_ ? 0 : ESRCH;
}

std::optional<std::string> SimulatedDesktop::executablePath(std::int32_t pid) {
    if (pid == windowServerPID_)
        return std::string(windowServerPath);
    if (const SimulatedApp* found = appWithPID(pid))
        return found->location;
    return std::nullopt;
}

} // namespace wynfold::platform::simulated
