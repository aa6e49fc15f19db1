/*
 * Turns a launch request into a call on the workspace and a record the caller can watch. Both
 * request functions create an empty shared record, translate the launch choices into an open
 * configuration, and hand the workspace a completion that shares the record they return. The
 * workspace's answer reaches the caller only through that record.
 */
#include "Wynfold/Engine/ApplicationLaunchRequest.h"

namespace wynfold {
namespace {

// Fills the record in when the desktop answers; the record lives until then.
platform::Workspace::OpenCompletion recordInto(std::shared_ptr<ApplicationLaunch> launch,
                                               platform::MonotonicClock& clock) {
    // The captured pointer keeps the record alive even if the caller drops its own, but the clock
    // is captured by reference and must outlive the pending answer.
    return [launch, &clock](std::optional<platform::RunningApplication> app,
                            std::optional<std::string> error) {
        launch->error = std::move(error);
        // Without an app both the pid and the launch date end up empty; an app that has no launch
        // date still gives its pid.
        launch->pid = app ? std::optional(app->pid) : std::nullopt;
        launch->launchDate = app ? app->launchDate : std::nullopt;
        launch->finishedAt = clock.date();
        launch->finished = true;
    };
}

platform::OpenConfiguration configuration(LaunchActivation activation,
                                          std::vector<std::string> arguments,
                                          LaunchInstance instance) {
    // For example, background with newInstance gives activates false and
    // createsNewApplicationInstance true.
    return {
        .activates = activation == LaunchActivation::foreground,
        .addsToRecentItems = false,
        .createsNewApplicationInstance = instance == LaunchInstance::newInstance,
        .arguments = std::move(arguments),
    };
}

} // namespace

std::shared_ptr<ApplicationLaunch>
requestApplicationLaunch(platform::Workspace& workspace, platform::MonotonicClock& clock,
                         const std::string& location, LaunchActivation activation,
                         std::vector<std::string> arguments, LaunchInstance instance) {
    auto launch = std::make_shared<ApplicationLaunch>();
    workspace.openApplication(location, configuration(activation, std::move(arguments), instance),
                              recordInto(launch, clock));
    return launch;
}

std::shared_ptr<ApplicationLaunch> requestCommandLaunch(platform::Workspace& workspace,
                                                        platform::MonotonicClock& clock,
                                                        const LaunchCommand& command,
                                                        const std::string& bundleID,
                                                        LaunchActivation activation) {
    auto launch = std::make_shared<ApplicationLaunch>();
    // A command has no choice of instance: it is requested as a new one, with no arguments beyond
    // what the command itself carries.
    workspace.openCommand(command, bundleID,
                          configuration(activation, {}, LaunchInstance::newInstance),
                          recordInto(launch, clock));
    return launch;
}

} // namespace wynfold
