/*
 * Filters the running apps by exact app id, keeping their order; an app without an id never
 * matches.
 */
#include "Platform/Workspace/Workspace.h"

namespace wynfold::platform {

std::vector<RunningApplication>
Workspace::runningApplicationsWithBundleIdentifier(const std::string& bundleID) {
    std::vector<RunningApplication> matching;
    for (auto& app : runningApplications())
        if (app.bundleID == bundleID)
            matching.push_back(std::move(app));
    return matching;
}

} // namespace wynfold::platform
