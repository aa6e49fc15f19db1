// The Wynfold process that an update's relaunch replaces. The old process starts the new program
// with an argument naming itself and then quits; it holds the data folder until it has ended, so
// the new program waits for that end before it claims the folder, or it would meet the old one
// and leave, and no Wynfold would run at all.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold {

struct ReplacedProcess {
    static constexpr std::string_view argumentPrefix = "--replaces-process=";

    // The process id and its start time (in clock ticks since boot), which together name one
    // process even after the id is used again.
    std::int64_t pid = 0;
    std::uint64_t startTime = 0;

    // This process, as a relaunch names it.
    static std::optional<ReplacedProcess> current();
    // The process that runs under `pid` now, if one does (one that has ended but is not yet
    // reaped does not).
    static std::optional<ReplacedProcess> running(std::int64_t pid);
    // The process named by the program's arguments, if one names one the right way.
    static std::optional<ReplacedProcess> fromArguments(const std::vector<std::string>& arguments);

    std::string argument() const;

    // Waits until the process has ended, at most `limit`: at once when it has already ended or
    // its id now names another process. True when it has ended.
    bool waitForEnd(std::chrono::milliseconds limit) const;

    bool operator==(const ReplacedProcess&) const = default;
};

} // namespace wynfold
