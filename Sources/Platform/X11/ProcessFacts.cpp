#include "Platform/X11/ProcessFacts.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string_view>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace wynfold::platform::x11 {
namespace {

std::uint64_t fileReads = 0;

// A pidfd of the process, -1 when the kernel cannot give one. The C library's own wrapper is
// declared without C linkage in some versions, so the system call is made directly.
int openPidfd(std::int32_t pid) {
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

std::optional<std::string> firstLine(const std::string& path) {
    ++fileReads;
    std::ifstream file(path);
    std::string line;
    if (!file || !std::getline(file, line))
        return std::nullopt;
    return line;
}

// What the stat line of /proc/<pid>/stat tells: the state (field 3) and the start time in clock
// ticks after boot (field 22), absent when the line is too short. The command name before them
// may itself hold spaces and parentheses.
struct StatLine {
    std::string state;
    std::optional<std::string> startTicks;
};

std::optional<StatLine> statLine(std::int32_t pid) {
    const auto path = "/proc/" + std::to_string(pid) + "/stat";
    ++fileReads;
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
    ++fileReads;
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
    ++fileReads;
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

std::uint64_t processFileReads() {
    return fileReads;
}

ProcessFactsCache::ProcessFactsCache()
    : ends_(epoll_create1(EPOLL_CLOEXEC)) {}

ProcessFactsCache::~ProcessFactsCache() {
    for (auto& [pid, known] : known_)
        if (known.watch >= 0)
            ::close(known.watch);
    if (ends_ >= 0)
        ::close(ends_);
}

std::optional<ProcessFactsCache::Known> ProcessFactsCache::read(std::int32_t pid) {
    if (pid <= 0)
        return std::nullopt;
    // The pidfd comes first: while the process it names runs, no other process can take its
    // pid, so the facts read next are that process's as long as the pidfd does not tell of its
    // end.
    int watch = ends_ >= 0 && watched_ < watchLimit ? openPidfd(pid) : -1;
    const auto stat = statLine(pid);
    const auto executable = stat && isRunning(*stat) ? processExecutable(pid) : std::nullopt;
    pollfd ended{watch, POLLIN, 0};
    epoll_event wanted{.events = EPOLLIN, .data = {.u64 = static_cast<std::uint32_t>(pid)}};
    if (watch >= 0 && (::poll(&ended, 1, 0) != 0 || !stat || !isRunning(*stat) ||
                       epoll_ctl(ends_, EPOLL_CTL_ADD, watch, &wanted) != 0)) {
        ::close(watch);
        watch = -1;
        if (ended.revents)
            return std::nullopt;
    }
    if (!stat || !isRunning(*stat))
        return std::nullopt;
    if (!bootTime_)
        bootTime_ = bootTime();
    const auto& ticks = stat->startTicks;
    return Known{ticks.value_or(""), {startDate(ticks, bootTime_), executable}, watch};
}

void ProcessFactsCache::forget(std::map<std::int32_t, Known>::iterator known) {
    // Closing the pidfd takes it out of the epoll set as well.
    if (known->second.watch >= 0) {
        ::close(known->second.watch);
        --watched_;
    } else {
        --unwatched_;
    }
    known_.erase(known);
    ++generation_;
}

void ProcessFactsCache::takeEnded() {
    if (ends_ < 0 || watched_ == 0)
        return;
    std::array<epoll_event, 32> ended;
    while (true) {
        const int count = epoll_wait(ends_, ended.data(), static_cast<int>(ended.size()), 0);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        for (int index = 0; index < count; ++index) {
            const auto pid =
                static_cast<std::int32_t>(ended[static_cast<std::size_t>(index)].data.u64);
            if (const auto known = known_.find(pid); known != known_.end())
                forget(known);
        }
        if (count < static_cast<int>(ended.size()))
            return;
    }
}

std::optional<ProcessFactsCache::Facts> ProcessFactsCache::facts(std::int32_t pid) {
    takeEnded();
    auto known = known_.find(pid);
    if (known != known_.end() && known->second.watch >= 0)
        return known->second.facts;
    auto read = this->read(pid);
    if (known != known_.end()) {
        // The same process, still unwatched: what is known stands. Once it can be watched, the
        // new reading with its pidfd takes the old one's place.
        if (read && read->watch < 0 && read->startTicks == known->second.startTicks)
            return known->second.facts;
        forget(known);
    }
    if (!read)
        return std::nullopt;
    ++(read->watch >= 0 ? watched_ : unwatched_);
    known = known_.emplace(pid, std::move(*read)).first;
    ++generation_;
    return known->second.facts;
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
