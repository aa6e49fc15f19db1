/*
 * Runs programs for tests with their standard output caught in a pipe. Starting one yields an
 * object that owns the process and the pipe's read end; its destructor ends the process and closes
 * the pipe. Both ways of reading draw on one buffer, so text left over by a line read goes to the
 * next read. Output should be read before waiting for the exit, since a child that fills the pipe
 * blocks until someone reads.
 */
#include "Support/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace wynfold::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Inherited variables that are also in the added map are left out first, so no name appears twice:
// HOME=/a with HOME set to /b gives HOME=/b alone.
std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& added) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const auto name = entry.substr(0, entry.find('='));
        if (!added.contains(name))
            variables.push_back(entry);
    }
    for (const auto& [name, value] : added)
        variables.push_back(name + "=" + value);
    return variables;
}

// The pointers borrow from the strings, which must stay alive and unchanged while the list is
// used. The closing null is how exec finds the end.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> list;
    for (auto& text : strings)
        list.push_back(text.data());
    list.push_back(nullptr);
    return list;
}

// Never negative, because poll takes a negative timeout as waiting without end.
int remainingMilliseconds(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<long>(0, left.count()));
}

} // namespace

std::unique_ptr<ChildProcess>
ChildProcess::start(const std::vector<std::string>& command,
                    const std::map<std::string, std::string>& environment, Errors errors) {
    // Close-on-exec keeps both ends out of other programs started meanwhile; a stray copy of the
    // write end would hold back the end of output. The child's standard output is a duplicate
    // without that flag.
    int pipeEnds[2];
    if (command.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0)
        return nullptr;
    auto arguments = command;
    auto variables = mergedEnvironment(environment);
    auto argv = pointers(arguments);
    auto envp = pointers(variables);
    posix_spawn_file_actions_t actions;
    int failure = posix_spawn_file_actions_init(&actions);
    if (failure != 0) {
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return nullptr;
    }
    failure = posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (failure == 0)
        failure = posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (failure == 0 && errors == Errors::dropped)
        failure =
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (failure == 0)
        failure = posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy must go, or reading would never reach the end after the child exits.
    close(pipeEnds[1]);
    if (failure != 0) {
        close(pipeEnds[0]);
        return nullptr;
    }
    return std::unique_ptr<ChildProcess>(new ChildProcess(pid, pipeEnds[0]));
}

ChildProcess::~ChildProcess() {
    // The process is stopped while the pipe is still open, so its last output does not hit a
    // closed pipe.
    stop();
    close(output_);
}

// False means the end of output or a read error. A timeout returns true, so callers must check
// their own deadline.
bool ChildProcess::fill(std::chrono::milliseconds limit) {
    pollfd watched{output_, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(limit.count())) <= 0)
        return true;
    char chunk[4096];
    const auto count = read(output_, chunk, sizeof chunk);
    if (count <= 0)
        return false;
    buffer_.append(chunk, static_cast<std::size_t>(count));
    return true;
}

// The buffer is searched before the clock, so a complete line already held is returned even with a
// limit of zero. An unfinished line stays buffered.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (true) {
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        if (Clock::now() >= deadline ||
            !fill(std::chrono::milliseconds(remainingMilliseconds(deadline))))
            return std::nullopt;
    }
}

std::optional<std::string> ChildProcess::readAll(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (fill(std::chrono::milliseconds(remainingMilliseconds(deadline))))
        if (Clock::now() >= deadline)
            return std::nullopt;
    return std::exchange(buffer_, {});
}

// Once the child is collected its status is kept, and later calls answer from it without another
// waitpid. A child ended by a signal gives -1.
std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!exited_) {
        if (waitpid(pid_, &status_, WNOHANG) == pid_) {
            exited_ = true;
            break;
        }
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ChildProcess::stop() {
    // A collected process id may already belong to another process, so it must not be signalled.
    if (exited_)
        return;
    kill(pid_, SIGTERM);
    if (!waitForExit(std::chrono::seconds(2))) {
        kill(pid_, SIGKILL);
        waitForExit(std::chrono::seconds(2));
    }
}

std::optional<std::string> runTool(const std::vector<std::string>& command,
                                   const std::map<std::string, std::string>& environment,
                                   std::chrono::milliseconds limit) {
    auto tool = ChildProcess::start(command, environment, ChildProcess::Errors::dropped);
    if (!tool)
        return std::nullopt;
    auto output = tool->readAll(limit);
    const auto status = tool->waitForExit(patience);
    // An empty status also differs from 0, so a tool that did not exit in time counts as failed.
    if (!output || status != 0)
        return std::nullopt;
    return output;
}

} // namespace wynfold::testing
