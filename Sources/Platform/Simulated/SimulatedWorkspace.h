// The simulated desktop's workspace: running apps, opening apps and URLs, and process facts.
#pragma once

#include "Platform/Workspace/Workspace.h"

namespace wynfold::platform::simulated {

class SimulatedDesktop;

// Holds just a reference to the desktop, which must outlive it. Requests, launches and counters
// are stored there, so other users of the same desktop see them.
class SimulatedWorkspace final : public Workspace {
public:
    explicit SimulatedWorkspace(SimulatedDesktop& desktop)
        : desktop_(desktop) {}

    std::vector<RunningApplication> runningApplications() override;
    std::optional<RunningApplication> runningApplication(std::int32_t pid) override;
    // This and bundleIdentifier are opposite look-ups over the same app records. Where several
    // records match, the first one wins.
    std::optional<std::string> urlForApplication(const std::string& bundleID) override;
    std::optional<std::string> bundleIdentifier(const std::string& location) override;
    std::optional<std::string> bundleExecutable(const std::string& location) override;
    std::optional<std::string> applicationDataFolder(const std::string& bundleID) override;
    std::optional<AppIcon> applicationIcon(const std::string& bundleID) override;
    // The whole configuration is logged, but only activates and createsNewApplicationInstance
    // change what happens, and only for an app that already runs.
    void openApplication(const std::string& location, const OpenConfiguration& configuration,
                         OpenCompletion completion) override;
    // The bundle id and the configuration are ignored; the command alone decides what starts.
    void openCommand(const LaunchCommand& command, const std::string& bundleID,
                     const OpenConfiguration& configuration, OpenCompletion completion) override;
    // openCommand applies this same check, so a problem found here would also stop the command
    // there.
    std::optional<CommandProblem> commandProblem(const LaunchCommand& command) override;
    std::optional<FolderProblem> folderProblem(const std::string& path) override;
    bool openURL(const std::string& url) override;
    bool activate(std::int32_t pid) override;
    std::optional<std::string> bootSessionID() override;
    std::int32_t currentProcessID() override;
    // Returns an error number and not a truth value: 0 means the process exists, ESRCH that it
    // does not.
    int probeProcess(std::int32_t pid) override;
    std::optional<std::string> executablePath(std::int32_t pid) override;
    std::optional<LaunchCommand> processCommandLine(std::int32_t pid) override;
    std::optional<std::string> programFile(const std::string& path) override;

private:
    SimulatedDesktop& desktop_;
};

} // namespace wynfold::platform::simulated
