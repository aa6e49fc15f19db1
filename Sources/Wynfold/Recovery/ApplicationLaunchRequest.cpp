/*
 * Opens an application through the workspace without waiting, and returns a shared record that the
 * completion callback fills in later. A caller polls the record's finished flag.
 */
#include "Wynfold/Recovery/ApplicationLaunchRequest.h"

namespace wynfold {

std::shared_ptr<ApplicationLaunch>
requestApplicationLaunch(platform::Workspace& workspace, platform::MonotonicClock& clock,
                         const std::string& location, LaunchActivation activation,
                         std::vector<std::string> arguments, LaunchInstance instance) {
    auto launch = std::make_shared<ApplicationLaunch>();
    const platform::OpenConfiguration configuration{
        .activates = activation == LaunchActivation::foreground,
        .addsToRecentItems = false,
        .createsNewApplicationInstance = instance == LaunchInstance::newInstance,
        .arguments = std::move(arguments),
    };
    // The callback owns a share of the record, so it can run after the caller has dropped its own,
    // but the clock is held by reference and must outlive the callback.
    workspace.openApplication(location, configuration,
                              [launch, &clock](std::optional<platform::RunningApplication> app,
                                               std::optional<std::string> error) {
                                  launch->error = std::move(error);
                                  launch->pid = app ? std::optional(app->pid) : std::nullopt;
                                  launch->launchDate = app ? app->launchDate : std::nullopt;
                                  launch->finishedAt = clock.date();
                                  // Set after the other fields, so finished marks a complete
                                  // record; without an app, pid and launch date stay absent.
                                  launch->finished = true;
                              });
    return launch;
}

} // namespace wynfold
