// Whether a saved command's program can be run here. A command comes from setups.json, so it is
// run only when it names its program by an absolute path to an executable file: never looked up
// on PATH, never handed to a shell.
#pragma once

#include "WynfoldCore/Setups/CommandProblem.h"
#include "WynfoldCore/Setups/LaunchCommand.h"

#include <optional>

namespace wynfold::platform::x11 {

// Why the command's program cannot be run, absent when it can.
std::optional<CommandProblem> programProblem(const LaunchCommand& command);

} // namespace wynfold::platform::x11
