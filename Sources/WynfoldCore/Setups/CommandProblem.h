// Why a saved command cannot be started, in the sentences the restore's lines give. A program
// that is not there reads as an app that is not installed; any other fault of the command is
// named as it is, so that the user can tell a path that is wrong from a program that is gone.
#pragma once

#include "WynfoldCore/Setups/LaunchCommand.h"

#include <optional>
#include <string>

namespace wynfold {

struct CommandProblem {
    enum class Kind {
        programMissing, // no file at the program's path
        unusable,       // the command or the file it names cannot be run
    };
    Kind kind = Kind::unusable;
    std::string sentence;

    static CommandProblem missingProgram(const std::string& program);
    static CommandProblem notRunnable(const std::string& program);
    // The program's path cannot be followed: a link loop, a folder that may not be read; `reason`
    // is the system's own words.
    static CommandProblem unreachable(const std::string& program, const std::string& reason);

    bool operator==(const CommandProblem&) const = default;
};

// What the command's texts alone tell: a NUL within the program, an argument or the folder (the
// system would take only what comes before it, and run another command than the one shown), or
// a program not named by its full path. Absent when neither holds.
std::optional<CommandProblem> commandTextProblem(const LaunchCommand& command);

} // namespace wynfold
