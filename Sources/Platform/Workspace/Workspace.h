// Running apps, opening apps, locations and URLs, and facts about this process and the machine.
#pragma once

#include "Platform/Workspace/OpenConfiguration.h"
#include "Platform/Workspace/RunningApplication.h"
#include "WynfoldCore/Engine/AppIcon.h"
#include "WynfoldCore/Setups/CommandProblem.h"
#include "WynfoldCore/Setups/FolderProblem.h"
#include "WynfoldCore/Setups/LaunchCommand.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform {

class Workspace {
public:
    // Called once, later, on the main thread: the opened app, or an error sentence.
    using OpenCompletion = std::function<void(std::optional<RunningApplication> app,
                                              std::optional<std::string> error)>;

    virtual ~Workspace() = default;

    // Running apps in launch order.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    virtual std::optional<RunningApplication> runningApplication(std::int32_t pid) = 0;
    std::vector<RunningApplication>
    runningApplicationsWithBundleIdentifier(const std::string& bundleID);

    // Where the app with this app id is installed, absent when it is not.
    virtual std::optional<std::string> urlForApplication(const std::string& bundleID) = 0;
    // The app id of the app installed at `location`.
    virtual std::optional<std::string> bundleIdentifier(const std::string& location) = 0;
    // The program the app installed at `location` runs, absent when it names none.
    virtual std::optional<std::string> bundleExecutable(const std::string& location) = 0;
    // The folder in which the app with this app id keeps its own data (for the browser: its
    // "Local State" file and one folder per profile), absent when it is not installed or keeps
    // its data where this desktop cannot tell.
    virtual std::optional<std::string> applicationDataFolder(const std::string& bundleID) = 0;
    // The icon the app with this id is shown by, running or not: the installed app's, else that
    // of the app whose windows carry this id as their class. Absent when neither names one.
    virtual std::optional<AppIcon> applicationIcon(const std::string& bundleID) = 0;
    // Starts opening the app at `location`; returns at once. The completion reports the outcome.
    virtual void openApplication(const std::string& location,
                                 const OpenConfiguration& configuration,
                                 OpenCompletion completion) = 0;
    // Starts `command` as it is, never through a shell, in its working folder while that still
    // exists; returns at once. The started process counts as the app `bundleID` until its
    // windows tell otherwise. The completion reports the started process, or why it could not
    // start (`commandProblem`'s sentence, among others).
    virtual void openCommand(const LaunchCommand& command, const std::string& bundleID,
                             const OpenConfiguration& configuration, OpenCompletion completion) = 0;
    // Why `command` cannot be started here (its program is missing, not an absolute path or not
    // executable); absent when it can.
    virtual std::optional<CommandProblem> commandProblem(const LaunchCommand& command) = 0;
    // Why a command could not start in the folder `path` now, absent when it can: a command whose
    // working folder cannot be entered starts in the home folder instead.
    virtual std::optional<FolderProblem> folderProblem(const std::string& path) = 0;
    // Opens a URL or file with its handler; false when the request was refused.
    virtual bool openURL(const std::string& url) = 0;
    // Brings a running app to the front.
    virtual bool activate(std::int32_t pid) = 0;

    // The machine's boot session id; changes at every boot.
    virtual std::optional<std::string> bootSessionID() = 0;
    virtual std::int32_t currentProcessID() = 0;
    // 0 when the process exists, else the errno of probing it (ESRCH when there is none).
    virtual int probeProcess(std::int32_t pid) = 0;
    // The executable of a process, absent when it cannot be told.
    virtual std::optional<std::string> executablePath(std::int32_t pid) = 0;
    // The command line the process was started with, with the folder it runs in; absent when it
    // cannot be read (a process that ended, or one of another user). Its program is the file the
    // process runs, every link followed.
    virtual std::optional<LaunchCommand> processCommandLine(std::int32_t pid) = 0;
    // The file the program at the absolute path `path` runs now: the path with every link in it
    // followed; absent when it leads to no file.
    virtual std::optional<std::string> programFile(const std::string& path) = 0;
};

} // namespace wynfold::platform
