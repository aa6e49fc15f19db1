// The rule of the activity log: newest entry first, never more than a fixed number of entries.
#pragma once

#include "WynfoldCore/Activity/ActivityEntry.h"

#include <cstddef>
#include <vector>

namespace wynfold {

struct ActivityLog {
    static constexpr std::size_t limit = 100;

    // Puts the entry in front; once the log is over the limit the oldest entry goes, so the
    // 101st entry drops exactly one.
    static void insert(std::vector<ActivityEntry>& log, ActivityEntry entry) {
        log.insert(log.begin(), std::move(entry));
        if (log.size() > limit)
            log.pop_back();
    }
};

} // namespace wynfold
