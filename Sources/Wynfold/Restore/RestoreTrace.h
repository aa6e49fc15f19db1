// Counters and durations collected during one restore, for the diagnostic report. Once finished,
// it ignores further counting.
#pragma once

#include "Platform/Time/Instant.h"

#include <cstdint>
#include <map>
#include <string>

namespace wynfold {

struct RestoreTrace {
    std::map<std::string, std::int64_t> counters;
    std::map<std::string, double> durations; // seconds
    bool finished = false;

    void count(const std::string& name) {
        if (!finished)
            ++counters[name];
    }
    // Adds the seconds from `since` to `now`; repeated records of one name add up.
    void record(const std::string& name, platform::Instant since, platform::Instant now) {
        if (!finished)
            durations[name] += now.secondsSince(since);
    }
};

} // namespace wynfold
