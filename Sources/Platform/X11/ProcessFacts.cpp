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

} // namespace

std::optional<Date> processStartDate(std::int32_t pid) {
    const auto fields = statFields(pid);
    const auto booted = bootTime();
    // Field 22, the start time in clock ticks after boot, is the 20th after the name.
    if (!fields || fields->size() < 20 || !booted)
        return std::nullopt;
    const double ticks = std::strtod((*fields)[19].c_str(), nullptr);
    return Date::fromUnixSeconds(*booted + ticks / static_cast<double>(sysconf(_SC_CLK_TCK)));
}

std::optional<std::string> processExecutable(std::int32_t pid) {
    char path[4096];
    const auto link = "/proc/" + std::to_string(pid) + "/exe";
    const auto length = readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return std::nullopt;
    return std::string(path, static_cast<std::size_t>(length));
}

bool processIsRunning(std::int32_t pid) {
    if (pid <= 0)
        return false;
    const auto fields = statFields(pid);
    return fields && !fields->empty() && (*fields)[0] != "Z" && (*fields)[0] != "X";
}

std::optional<std::string> bootID() {
    auto id = firstLine("/proc/sys/kernel/random/boot_id");
    if (!id || id->size() < 2)
        return std::nullopt;
    std::transform(id->begin(), id->end(), id->begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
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
