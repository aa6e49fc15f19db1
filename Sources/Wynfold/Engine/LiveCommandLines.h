// The command lines of the live processes that can keep a live window from a saved one, as the
// platform's workspace reads them at the moment of asking.
#pragma once

#include "Platform/Workspace/Workspace.h"
#include "WynfoldCore/Matching/CommandLineMatch.h"

#include <vector>

namespace wynfold {

// Reads only the processes of apps whose saved windows kept a command of their own; a process
// whose command line cannot be read leaves its windows to the other clues.
inline CommandLineMatch readCommandLines(platform::Workspace& workspace,
                                         const std::vector<SavedAssignment>& assignments,
                                         const std::vector<RestoreWindow>& windows) {
    CommandLineMatch commandLines;
    for (const auto pid : CommandLineMatch::processesToRead(assignments, windows))
        if (auto command = workspace.processCommandLine(pid))
            commandLines.add(pid, std::move(*command));
    return commandLines;
}

} // namespace wynfold
