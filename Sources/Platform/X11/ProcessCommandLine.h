// The command line a running process was started with, read from /proc, so that a program with
// no app entry, or one that shows each window from a process of its own, can be started again
// the way it was.
#pragma once

#include "WynfoldCore/Setups/LaunchCommand.h"

#include <cstdint>
#include <optional>

namespace wynfold::platform::x11 {

// The process's argument vector, the program it runs and its working folder, with the variables
// what started it set for it alone (`wrapperVariables`); absent when any of the first three
// cannot be read (the process ended, belongs to another user, or runs a program that was
// deleted since), or when its argument vector is empty or larger than a command line can be.
std::optional<LaunchCommand> processCommandLine(std::int32_t pid);

// The file the program at the absolute path `path` runs, as a process of it names its program:
// every link in the path followed. Absent for a relative path and one that leads to no file.
std::optional<std::string> programFile(const std::string& path);

} // namespace wynfold::platform::x11
