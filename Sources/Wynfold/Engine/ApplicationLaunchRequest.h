// Asking the desktop to open an app, with the record that its answer fills in. The request goes
// out at once; the answer arrives later through the event loop, and the record is written then,
// never inside the call.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Platform/Workspace/Workspace.h"
#include "WynfoldCore/Recovery/ApplicationLaunch.h"

#include <memory>
#include <string>
#include <vector>

namespace wynfold {

// How recovery opens an app: in the background, so that the restore keeps the user's front
// app, or in the foreground, to make an app that shows no window open one.
enum class LaunchActivation {
    background,
    foreground,
};

// Whether an app that is already running is asked again or started once more: the browser is
// started anew with the profile switches, which its running process takes over.
enum class LaunchInstance {
    running,
    newInstance,
};

// Opens the app installed at `location` (as the workspace names it) and answers its record,
// empty until the desktop answers: then the error or the opened process, and the wall-clock
// time of the answer. The record stays alive until the answer is written. `arguments` go to the
// app's process as they are, never through a shell.
std::shared_ptr<ApplicationLaunch>
requestApplicationLaunch(platform::Workspace& workspace, platform::MonotonicClock& clock,
                         const std::string& location, LaunchActivation activation,
                         std::vector<std::string> arguments = {},
                         LaunchInstance instance = LaunchInstance::running);

// Starts `command` (a saved window's program, as the app `bundleID`) and answers its record in
// the same way.
std::shared_ptr<ApplicationLaunch> requestCommandLaunch(platform::Workspace& workspace,
                                                        platform::MonotonicClock& clock,
                                                        const LaunchCommand& command,
                                                        const std::string& bundleID,
                                                        LaunchActivation activation);

} // namespace wynfold
