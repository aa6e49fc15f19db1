// Which saved windows keep the command line that starts their program again. An app entry opens
// an installed app, so a window keeps its process's command line only where no entry opens its
// app, or where each of its app's windows had a process of its own (terminals and the like): the
// entry would start a plain new process, not this window's. The browser never keeps one: its
// windows are asked for by profile.
#pragma once

#include "WynfoldCore/Setups/LaunchCommand.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct LaunchCommandSources {
    // An installed app entry opens the app with this id.
    std::function<bool(const std::string& bundleID)> hasAppEntry;
    // The command line a process runs; absent when it cannot be read.
    std::function<std::optional<LaunchCommand>(std::int32_t pid)> commandLine;
};

// Sets `launchCommand` of the captured windows that keep one, each process's command line read
// once. A window whose process showed no other captured window of its app is marked as owning
// its process.
void addLaunchCommands(std::vector<SavedAssignment>& assignments,
                       const LaunchCommandSources& sources);

} // namespace wynfold
