// Which environment variables a saved command does not carry. A command keeps a process's
// command line, never its environment: a restore starts the program in the app's own
// environment. Where what started the process set variables for it alone (a wrapper such as
// `env TZ=UTC xclock`, or a script that exports a setting and then runs the program), the
// program comes back without them, which the setup's details say.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

using Environment = std::map<std::string, std::string, std::less<>>; // name → value

// The variables of an environment block as /proc lists them: "NAME=value" entries, each ending
// in a NUL. An entry without "=" is left out; of a name given twice the first counts, as getenv
// finds it.
Environment environmentFromBlock(std::string_view block);

// The names, in ascending order, of the variables that what started `process` set or unset for
// it alone, where a restore would not do the same: those `process` has with another value than,
// or without, both its parent and `restore` (the environment a restore starts the program in),
// and those its parent has, `process` lacks and `restore` has. Variables a shell or a launcher
// sets for every program it starts (its working folder, its nesting level, a startup id) are not
// counted.
std::vector<std::string> wrapperVariables(const Environment& process, const Environment& parent,
                                          const Environment& restore);

} // namespace wynfold
