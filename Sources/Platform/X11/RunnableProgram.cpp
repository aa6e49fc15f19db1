#include "Platform/X11/RunnableProgram.h"

#include <sys/stat.h>
#include <unistd.h>

namespace wynfold::platform::x11 {

std::optional<std::string> programProblem(const LaunchCommand& command) {
    const auto& program = command.executable;
    if (!program.starts_with('/'))
        return "The program “" + program + "” is not named by its full path.";
    struct stat facts {};
    if (::stat(program.c_str(), &facts) != 0)
        return "The program “" + program + "” is not there.";
    if (!S_ISREG(facts.st_mode) || ::access(program.c_str(), X_OK) != 0)
        return "The file “" + program + "” is not a program that can be run.";
    return std::nullopt;
}

} // namespace wynfold::platform::x11
