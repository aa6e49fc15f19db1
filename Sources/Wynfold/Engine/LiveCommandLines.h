// The command lines of the live processes that can keep a live window from a saved one, and the
// files the saved commands' programs run, as the platform's workspace reads them at the moment
// of asking.
#pragma once

#include "Platform/Workspace/Workspace.h"
#include "WynfoldCore/Matching/CommandLineMatch.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

// What one reading of the desktop learnt of command lines and programs: each process and each
// program is read once, at the first asking, and kept until the reading is forgotten.
class CommandLineReading {
public:
    // Reads only the processes of apps whose saved windows kept a command of their own, and
    // the programs their commands name; a process whose command line cannot be read leaves its
    // windows to the other clues.
    CommandLineMatch read(platform::Workspace& workspace,
                          const std::vector<SavedAssignment>& assignments,
                          const std::vector<RestoreWindow>& windows);
    // A new reading of the desktop: everything is read again when asked.
    void forget();

private:
    std::map<std::int32_t, std::optional<LaunchCommand>> processes_;
    std::map<std::string, std::optional<std::string>> programs_;
};

// The command lines as they are now, read afresh.
CommandLineMatch readCommandLines(platform::Workspace& workspace,
                                  const std::vector<SavedAssignment>& assignments,
                                  const std::vector<RestoreWindow>& windows);

} // namespace wynfold
