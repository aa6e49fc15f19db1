#include "Platform/X11/ProcessCommandLine.h"

#include "WynfoldCore/Setups/WrapperEnvironment.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace wynfold::platform::x11 {
namespace {

// The kernel passes at most this much as arguments and environment together; a /proc file
// longer than that is not a command line.
constexpr std::size_t commandLineLimit = 2 * 1024 * 1024;

std::optional<std::string> linkTarget(const std::string& link) {
    std::vector<char> buffer(4096);
    const auto length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return std::nullopt;
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::optional<std::string> wholeFile(const std::string& path, std::size_t limit) {
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    std::string text;
    char buffer[8192];
    for (;;) {
        const auto got = ::read(file, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || text.size() + static_cast<std::size_t>(got) > limit) {
            ::close(file);
            return std::nullopt;
        }
        if (got == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(file);
    return text;
}

// The arguments as the kernel lists them: each ends in a NUL.
std::vector<std::string> arguments(const std::string& text) {
    std::vector<std::string> list;
    std::size_t start = 0;
    while (start < text.size()) {
        const auto end = text.find('\0', start);
        list.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return list;
}

// The parent's process id from the stat line: the fourth field, the second after the name,
// which ends at the line's last ")" (a name may hold any character).
std::optional<std::int32_t> parentOf(const std::string& folder) {
    const auto line = wholeFile(folder + "/stat", 4096);
    const auto nameEnd = line ? line->rfind(')') : std::string::npos;
    if (nameEnd == std::string::npos)
        return std::nullopt;
    int parent = 0;
    char state = 0;
    if (std::sscanf(line->c_str() + nameEnd + 1, " %c %d", &state, &parent) != 2)
        return std::nullopt;
    return parent;
}

std::optional<Environment> environmentOf(const std::string& folder) {
    const auto block = wholeFile(folder + "/environ", commandLineLimit);
    return block ? std::optional(environmentFromBlock(*block)) : std::nullopt;
}

// This program's own environment, in which a restore starts a saved command.
Environment ownEnvironment() {
    std::string block;
    for (char** variable = environ; *variable; ++variable)
        block.append(*variable).push_back('\0');
    return environmentFromBlock(block);
}

// What started the process set for it alone, beside its command line. Only a parent that can
// be read and is not the system's first process (which takes over orphans, whatever started
// them) tells what the process was given; without one nothing is claimed.
std::vector<std::string> wrapperVariablesOf(const std::string& folder) {
    const auto parent = parentOf(folder);
    if (!parent || *parent <= 1)
        return {};
    const auto parentEnvironment = environmentOf("/proc/" + std::to_string(*parent));
    const auto environment = environmentOf(folder);
    if (!parentEnvironment || !environment)
        return {};
    return wrapperVariables(*environment, *parentEnvironment, ownEnvironment());
}

} // namespace

std::optional<LaunchCommand> processCommandLine(std::int32_t pid) {
    if (pid <= 0)
        return std::nullopt;
    const auto folder = "/proc/" + std::to_string(pid);
    const auto executable = linkTarget(folder + "/exe");
    // A program replaced or removed since the process started is not the one a new start runs.
    if (!executable || !executable->starts_with('/') || executable->ends_with(" (deleted)"))
        return std::nullopt;
    const auto text = wholeFile(folder + "/cmdline", commandLineLimit);
    if (!text)
        return std::nullopt;
    auto list = arguments(*text);
    if (list.empty())
        return std::nullopt;
    auto workingDirectory = linkTarget(folder + "/cwd");
    if (workingDirectory && !workingDirectory->starts_with('/'))
        workingDirectory.reset();
    return LaunchCommand{.executable = *executable,
                         .arguments = std::move(list),
                         .workingDirectory = std::move(workingDirectory),
                         .wrapperVariables = wrapperVariablesOf(folder)};
}

std::optional<std::string> programFile(const std::string& path) {
    if (!path.starts_with('/'))
        return std::nullopt;
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::nullopt;
    std::string file(resolved);
    std::free(resolved);
    return file;
}

} // namespace wynfold::platform::x11
