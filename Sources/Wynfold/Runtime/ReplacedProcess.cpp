#include "Wynfold/Runtime/ReplacedProcess.h"

#include "WynfoldCore/Storage/FileReading.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <poll.h>
#include <sstream>
#include <sys/syscall.h>
#include <unistd.h>

namespace wynfold {
namespace {

template <class Number> std::optional<Number> number(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The start time of process `pid`: the 22nd field of /proc/<pid>/stat, counted after the
// command name, which may itself hold spaces and parentheses. Nothing for a process that has
// ended and waits only to be reaped.
std::optional<std::uint64_t> startTimeOf(std::int64_t pid) {
    const auto stat = readWholeFile("/proc/" + std::to_string(pid) + "/stat", 4096);
    if (!stat || !*stat)
        return std::nullopt;
    const auto& text = **stat;
    const auto nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return std::nullopt;
    std::istringstream fields(text.substr(nameEnd + 1));
    std::string field;
    // Fields 3 (the state) to 22 (the start time).
    for (int index = 3; index <= 22; ++index) {
        if (!(fields >> field))
            return std::nullopt;
        if (index == 3 && (field == "Z" || field == "X"))
            return std::nullopt;
    }
    return number<std::uint64_t>(field);
}

struct Descriptor {
    int value = -1;
    ~Descriptor() {
        if (value >= 0)
            ::close(value);
    }
};

} // namespace

std::optional<ReplacedProcess> ReplacedProcess::current() {
    return running(static_cast<std::int64_t>(::getpid()));
}

std::optional<ReplacedProcess> ReplacedProcess::running(std::int64_t pid) {
    const auto started = startTimeOf(pid);
    if (!started)
        return std::nullopt;
    return ReplacedProcess{.pid = pid, .startTime = *started};
}

std::optional<ReplacedProcess>
ReplacedProcess::fromArguments(const std::vector<std::string>& arguments) {
    for (const std::string_view argument : arguments) {
        if (!argument.starts_with(argumentPrefix))
            continue;
        const auto value = argument.substr(argumentPrefix.size());
        const auto colon = value.find(':');
        if (colon == std::string_view::npos)
            return std::nullopt;
        const auto pid = number<std::int64_t>(value.substr(0, colon));
        const auto started = number<std::uint64_t>(value.substr(colon + 1));
        if (!pid || *pid <= 0 || !started)
            return std::nullopt;
        return ReplacedProcess{.pid = *pid, .startTime = *started};
    }
    return std::nullopt;
}

std::string ReplacedProcess::argument() const {
    return std::string(argumentPrefix) + std::to_string(pid) + ":" + std::to_string(startTime);
}

bool ReplacedProcess::waitForEnd(std::chrono::milliseconds limit) const {
    // A descriptor of the process first, then its start time: if the start time still matches,
    // the descriptor is of that very process, and it becomes readable when the process ends.
    Descriptor process{static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0))};
    if (process.value < 0)
        return errno == ESRCH;
    if (startTimeOf(pid) != startTime)
        return true;
    pollfd ended{.fd = process.value, .events = POLLIN};
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const int ready =
            ::poll(&ended, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

} // namespace wynfold
