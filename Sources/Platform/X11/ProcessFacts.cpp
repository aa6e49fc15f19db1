#include "Platform/X11/ProcessFacts.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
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

// The fields of /proc/<pid>/stat after the command name, which may itself hold spaces and
// parentheses: the first is the state (field 3).
std::optional<std::vector<std::string>> statFields(std::int32_t pid) {
    const auto line = firstLine("/proc/" + std::to_string(pid) + "/stat");
    if (!line)
        return std::nullopt;
    const auto close = line->rfind(')');
    if (close == std::string::npos)
        return std::nullopt;
    std::istringstream rest(line->substr(close + 1));
    std::vector<std::string> fields;
    for (std::string field; rest >> field;)
        fields.push_back(field);
    return fields;
}

std::optional<double> bootTime() {
    std::ifstream file("/proc/stat");
    for (std::string line; std::getline(file, line);)
        if (line.starts_with("btime "))
            return std::strtod(line.c_str() + 6, nullptr);
    return std::nullopt;
}

bool isRunning(const std::vector<std::string>& fields) {
    return !fields.empty() && fields[0] != "Z" && fields[0] != "X";
}

// Field 22, the start time in clock ticks after boot, is the 20th after the name.
std::optional<std::string> startTicks(const std::vector<std::string>& fields) {
    if (fields.size() < 20)
        return std::nullopt;
    return fields[19];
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
    const auto fields = pid > 0 ? statFields(pid) : std::nullopt;
    if (!fields || !isRunning(*fields)) {
        known_.erase(pid);
        return std::nullopt;
    }
    const auto ticks = startTicks(*fields);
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
