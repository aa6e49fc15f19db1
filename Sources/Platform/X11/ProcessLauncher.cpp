#include "Platform/X11/ProcessLauncher.h"

#include "WynfoldCore/Setups/LaunchCommand.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace wynfold::platform::x11 {
namespace {

bool names(const char* variable, const char* name) {
    const auto length = std::strlen(name);
    return std::strncmp(variable, name, length) == 0 && variable[length] == '=';
}

// This process's environment with DISPLAY replaced. Its own startup id, if it still has one,
// belongs to its own start and would make the child's windows look as if the user asked for
// them, so the child gets `startupID` or none.
std::vector<std::string> childEnvironment(const std::string& display,
                                          const std::optional<std::string>& startupID) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        if (!names(*variable, "DISPLAY") && !names(*variable, "DESKTOP_STARTUP_ID"))
            variables.emplace_back(*variable);
    if (!display.empty())
        variables.push_back("DISPLAY=" + display);
    if (startupID)
        variables.push_back("DESKTOP_STARTUP_ID=" + *startupID);
    return variables;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (auto& text : strings)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

std::string notStarted(const std::string& program, int error) {
    return "“" + LaunchCommand::shownWord(program) +
           "” could not be started: " + std::strerror(error) + ".";
}

} // namespace

std::variant<std::int32_t, std::string>
ProcessLauncher::start(const std::vector<std::string>& arguments,
                       const std::optional<std::string>& workingDirectory,
                       const std::string& display, StartupFocus focus) {
    return spawn(std::nullopt, arguments, workingDirectory, display, focus);
}

std::variant<std::int32_t, std::string>
ProcessLauncher::startProgram(const std::string& program, const std::vector<std::string>& arguments,
                              const std::optional<std::string>& workingDirectory,
                              const std::string& display, StartupFocus focus) {
    return spawn(program, arguments, workingDirectory, display, focus);
}

std::variant<std::int32_t, std::string>
ProcessLauncher::spawn(const std::optional<std::string>& program,
                       const std::vector<std::string>& arguments,
                       const std::optional<std::string>& workingDirectory,
                       const std::string& display, StartupFocus focus) {
    if (arguments.empty())
        return std::string("The app’s command line names no program.");
    std::optional<std::string> startupID;
    // The startup-notification form: a unique text, then "_TIME" and the X server time of the
    // user action that asked for the app; 0 stands for none.
    if (focus == StartupFocus::withheld)
        startupID =
            "wynfold-" + std::to_string(getpid()) + "-" + std::to_string(++startups_) + "_TIME0";
    auto argumentStrings = arguments;
    auto environmentStrings = childEnvironment(display, startupID);
    auto argv = pointers(argumentStrings);
    auto envp = pointers(environmentStrings);

    // Each step of the set-up can fail (no memory, a path too long); a child started without
    // it would read this process's input or run in the wrong folder.
    posix_spawn_file_actions_t actions;
    if (const int error = posix_spawn_file_actions_init(&actions); error != 0)
        return notStarted(program.value_or(arguments.front()), error);
    posix_spawnattr_t attributes;
    if (const int error = posix_spawnattr_init(&attributes); error != 0) {
        posix_spawn_file_actions_destroy(&actions);
        return notStarted(program.value_or(arguments.front()), error);
    }
    int error = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (error == 0 && workingDirectory && !workingDirectory->empty())
        error = posix_spawn_file_actions_addchdir_np(&actions, workingDirectory->c_str());
    // The app lives on its own: it is not part of this process's session or job.
    if (error == 0)
        error = posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t pid = 0;
    if (error == 0 && program)
        error =
            posix_spawn(&pid, program->c_str(), &actions, &attributes, argv.data(), envp.data());
    else if (error == 0)
        error = posix_spawnp(&pid, argv.front(), &actions, &attributes, argv.data(), envp.data());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return notStarted(program.value_or(arguments.front()), error);
    started_.insert(pid);
    return static_cast<std::int32_t>(pid);
}

void ProcessLauncher::collectEnded() {
    for (auto it = started_.begin(); it != started_.end();) {
        int status = 0;
        const pid_t result = waitpid(*it, &status, WNOHANG);
        if (result == *it || (result < 0 && errno == ECHILD))
            it = started_.erase(it);
        else
            ++it;
    }
}

} // namespace wynfold::platform::x11
