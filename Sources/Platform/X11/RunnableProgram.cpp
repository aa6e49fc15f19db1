#include "Platform/X11/RunnableProgram.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace wynfold::platform::x11 {

std::optional<CommandProblem> programProblem(const LaunchCommand& command) {
    if (auto problem = commandTextProblem(command))
        return problem;
    const auto& program = command.executable;
    struct stat facts {};
    if (::stat(program.c_str(), &facts) != 0) {
        // Nothing at the path, or a folder on the way gone: the program is not installed. Any
        // other fault (a link loop, a folder that may not be read) is the path's own.
        if (errno == ENOENT || errno == ENOTDIR)
            return CommandProblem::missingProgram(program);
        return CommandProblem::unreachable(program, std::strerror(errno));
    }
    if (!S_ISREG(facts.st_mode) || ::access(program.c_str(), X_OK) != 0)
        return CommandProblem::notRunnable(program);
    return std::nullopt;
}

} // namespace wynfold::platform::x11
