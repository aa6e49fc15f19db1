// Where a save learns which saved windows keep their command line: the desktop's app entries and
// the command lines of running processes, both as the platform's workspace tells them.
#pragma once

#include "Platform/Workspace/Workspace.h"
#include "WynfoldCore/Setups/LaunchCommandCapture.h"

namespace wynfold {

inline LaunchCommandSources launchCommandSources(platform::Workspace& workspace) {
    return {.hasAppEntry =
                [&workspace](const std::string& bundleID) {
                    const auto location = workspace.urlForApplication(bundleID);
                    return location && workspace.bundleIdentifier(*location) == bundleID;
                },
            .commandLine =
                [&workspace](std::int32_t pid) { return workspace.processCommandLine(pid); }};
}

} // namespace wynfold
