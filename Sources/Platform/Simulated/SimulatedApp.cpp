/*
 * Takes a snapshot of a simulated app as a RunningApplication: without a process the pid is 0, and
 * an empty bundle ID or name becomes absent instead of an empty string.
 */
#include "Platform/Simulated/SimulatedApp.h"

namespace wynfold::platform::simulated {

RunningApplication SimulatedApp::running() const {
    return RunningApplication{
        .pid = pid.value_or(0),
        .bundleID = bundleID.empty() ? std::nullopt : std::optional<std::string>(bundleID),
        .localizedName = name.empty() ? std::nullopt : std::optional<std::string>(name),
        .launchDate = launchDate,
        .activationPolicy = activationPolicy,
        .isHidden = isHidden,
        .isFinishedLaunching = isFinishedLaunching,
        .isTerminated = isTerminated,
        .bundlePath = location,
        .icon = icon,
    };
}

} // namespace wynfold::platform::simulated
