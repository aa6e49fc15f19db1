// An app of the simulated desktop: installed, and running while it has a process.
#pragma once

#include "Platform/Accessibility/AXError.h"
#include "Platform/Simulated/SimulatedWindow.h"
#include "Platform/Time/Instant.h"
#include "Platform/Workspace/RunningApplication.h"
#include "WynfoldCore/Setups/LaunchCommand.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::simulated {

struct SimulatedApp {
    std::string bundleID;
    std::string name;
    // Where it is installed; opened by this location. Empty for a process a saved command
    // started, which no app entry opens.
    std::string location;
    // The program the app runs, and the folder where it keeps its own data.
    std::optional<std::string> executable = "app";
    std::optional<std::string> dataFolder;
    std::optional<AppIcon> icon;
    ActivationPolicy activationPolicy = ActivationPolicy::regular;

    // The running process, absent while the app is closed.
    std::optional<std::int32_t> pid;
    // The command line the process runs, as the system tells it; absent where it cannot be read.
    std::optional<LaunchCommand> commandLine;
    std::optional<Date> launchDate;
    bool isHidden = false;
    bool isFinishedLaunching = true;
    bool isTerminated = false;

    // Behaviours a test can script.
    Duration launchDelay{0};          // from an open request until the process runs
    Duration finishLaunchingDelay{0}; // from the process start until it has finished launching
    // An open request fails with this sentence, after `launchDelay`, and starts nothing.
    std::optional<std::string> launchError;
    // The process ends by itself this long after it starts.
    std::optional<Duration> quitsAfter;
    AXError windowListError = AXError::success; // what reading "AXWindows" answers
    // What reading a window's "AXChildren" answers instead of its (empty) list: notImplemented
    // for an app that started before the session's accessibility was on.
    AXError windowChildrenError = AXError::success;
    Duration responseDelay{0};           // how long the app takes to answer an Accessibility call
    bool listsOffDesktopWindows = false; // "AXWindows" lists windows on Desktops not showing

    // Windows the app opens after each launch, each this long after the process starts.
    struct LaunchWindow {
        SimulatedWindow window;
        Duration delay{0};
    };
    std::vector<LaunchWindow> windowsOnLaunch;
    // Windows the running app opens when it is opened again, each this long after the request.
    std::vector<LaunchWindow> windowsOnReopen;

    RunningApplication running() const;
};

} // namespace wynfold::platform::simulated
