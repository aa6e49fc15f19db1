// The X11 backend's workspace: the running apps (X11RunningApps), opening apps by their desktop
// entries' Exec lines (never through a shell), opening URLs, and facts about processes. Opening
// the overview's location (`platform::missionControlLocation`) shows the stand-in workspace
// overview.
#pragma once

#include "Platform/Workspace/Workspace.h"
#include "Platform/X11/DesktopEntryIcons.h"
#include "Platform/X11/X11DesktopCore.h"
#include "Platform/X11/X11RunningApps.h"

#include <filesystem>

namespace wynfold::platform::x11 {

class X11Workspace final : public Workspace {
public:
    // `configHome` is where apps keep their settings (the browser its profiles).
    X11Workspace(X11DesktopCore& core, X11RunningApps& apps, std::filesystem::path configHome);

    std::vector<RunningApplication> runningApplications() override;
    std::optional<RunningApplication> runningApplication(std::int32_t pid) override;
    std::optional<std::string> urlForApplication(const std::string& bundleID) override;
    std::optional<std::string> bundleIdentifier(const std::string& location) override;
    std::optional<std::string> bundleExecutable(const std::string& location) override;
    std::optional<std::string> applicationDataFolder(const std::string& bundleID) override;
    std::optional<AppIcon> applicationIcon(const std::string& bundleID) override;
    void openApplication(const std::string& location, const OpenConfiguration& configuration,
                         OpenCompletion completion) override;
    void openCommand(const LaunchCommand& command, const std::string& bundleID,
                     const OpenConfiguration& configuration, OpenCompletion completion) override;
    std::optional<CommandProblem> commandProblem(const LaunchCommand& command) override;
    std::optional<FolderProblem> folderProblem(const std::string& path) override;
    bool openURL(const std::string& url) override;
    bool activate(std::int32_t pid) override;
    std::optional<std::string> bootSessionID() override;
    std::int32_t currentProcessID() override;
    int probeProcess(std::int32_t pid) override;
    std::optional<std::string> executablePath(std::int32_t pid) override;
    std::optional<LaunchCommand> processCommandLine(std::int32_t pid) override;
    std::optional<std::string> programFile(const std::string& path) override;

private:
    void finishOpening(std::optional<RunningApplication> app, std::optional<std::string> error,
                       OpenCompletion completion);
    bool isMissionControlLocation(const std::string& location) const;

    X11DesktopCore& core_;
    X11RunningApps& apps_;
    DesktopEntryIcons icons_; // the apps' folders, read on the first icon asked for
    std::filesystem::path configHome_;
};

} // namespace wynfold::platform::x11
