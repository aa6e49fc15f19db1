#include "Platform/X11/ProcessFacts.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace wynfold::platform::x11 {
namespace {

std::optional<std::string> firstLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line))
        return std::nullopt;
    return line;
}

// What the stat line of /proc/<pid>/stat tells: the state (field 3) and the start time in clock
// ticks after boot (field 22), absent when the line is too short. The command name before them
// may itself hold spaces and parentheses. Every question about a process reads this line again,
// for every process with windows, so it is read and cut with plain system calls and no streams.
struct StatLine {
    std::string state;
    std::optional<std::string> startTicks;
};

std::optional<StatLine> statLine(std::int32_t pid) {
    const auto path = "/proc/" + std::to_string(pid) + "/stat";
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    std::array<char, 4096> buffer;
    std::size_t length = 0;
    while (length < buffer.size()) {
        const auto got = ::read(file, buffer.data() + length, buffer.size() - length);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        length += static_cast<std::size_t>(got);
    }
    ::close(file);
    std::string_view line(buffer.data(), length);
    line = line.substr(0, line.find('\n'));
    const auto close = line.rfind(')');
    if (close == std::string_view::npos)
        return std::nullopt;
    // Field 3 is the first after the name, field 22 the 20th.
    StatLine stat;
    int field = 0;
    for (auto index = close + 1; index < line.size() && field < 20;) {
        if (line[index] == ' ') {
            ++index;
            continue;
        }
        const auto end = std::min(line.find(' ', index), line.size());
        ++field;
        if (field == 1)
            stat.state = line.substr(index, end - index);
        else if (field == 20)
            stat.startTicks = std::string(line.substr(index, end - index));
        index = end;
    }
    if (field == 0)
        return std::nullopt;
    return stat;
}

std::optional<double> bootTime() {
    std::ifstream file("/proc/stat");
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("btime "))
            return std::strtod(line.c_str() + 6, nullptr);
    return std::nullopt;
}

bool isRunning(const StatLine& stat) {
    return stat.state != "Z" && stat.state != "X";
}

std::optional<Date> startDate(const std::optional<std::string>& ticks,
                              const std::optional<double>& booted) {
    if (!ticks || !booted)
        return std::nullopt;
    return Date::fromUnixSeconds(*booted + std::strtod(ticks->c_str(), nullptr) /
                                               static_cast<double>(sysconf(_SC_CLK_TCK)));
}

} // namespace

std::optional<std::string> processExecutable(std::int32_t pid) {
    char path[4096];
    const auto link = "/proc/" + std::to_string(pid) + "/exe";
    const auto length = readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return std::nullopt;
    return std::string(path, static_cast<std::size_t>(length));
}

std::optional<std::string> bootID() {
    auto id = firstLine("/proc/sys/kernel/random/boot_id");
    if (!id || id->size() < 2)
        return std::nullopt;
    std::transform(id->begin(), id->end(), id->begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
}

std::optional<ProcessFactsCache::Facts> ProcessFactsCache::facts(std::int32_t pid) {
    const auto stat = pid > 0 ? statLine(pid) : std::nullopt;
    if (!stat || !isRunning(*stat)) {
        known_.erase(pid);
        return std::nullopt;
    }
    const auto& ticks = stat->startTicks;
    const auto known = known_.find(pid);
    if (known != known_.end() && known->second.startTicks == ticks.value_or(""))
        return known->second.facts;
    if (!bootTime_)
        bootTime_ = bootTime();
    Facts facts{startDate(ticks, bootTime_), processExecutable(pid)};
    known_[pid] = {ticks.value_or(""), facts};
    return facts;
}

const std::optional<std::string>& ProcessFactsCache::bootID() {
    if (!bootID_)
        bootID_ = x11::bootID();
    return *bootID_;
}

std::optional<std::int32_t> peerProcess(int socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        credentials.pid <= 0)
        return std::nullopt;
    return static_cast<std::int32_t>(credentials.pid);
}

} // namespace wynfold::platform::x11
