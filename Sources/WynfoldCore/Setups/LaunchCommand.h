// How a saved window's program is started again when no app entry can open it: the command line
// its process was started with, kept at capture. It is run as it is, never through a shell.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct LaunchCommand {
    std::string executable;             // absolute path of the program the process ran
    std::vector<std::string> arguments; // the process's argument vector, its program name first
    std::optional<std::string> workingDirectory; // absolute path of the folder it ran in
    // The window's process showed no other window of its app at capture (a terminal and the
    // like start one process per window), so running the command brings back this window alone.
    bool windowOwnsProcess = false;

    // The command as a user would type it in a shell: the program, then the arguments after its
    // name, each quoted where it has to be.
    std::string displayText() const;

    bool operator==(const LaunchCommand&) const = default;
};

} // namespace wynfold
