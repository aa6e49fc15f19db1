// The apps of one saved Desktop, as the setup's workspace view draws them on a Desktop tile.
#pragma once

#include "WynfoldCore/Comparison/SavedWindowGroup.h"
#include "WynfoldCore/Setups/SavedDesktopKey.h"

#include <cstdint>
#include <vector>

namespace wynfold {

struct SavedDesktopGroup {
    SavedDesktopKey id;
    std::int64_t desktopIndex = 1;      // the smallest Desktop index of its app groups
    std::vector<SavedWindowGroup> apps; // by app name, then app key

    std::size_t windowCount() const {
        std::size_t count = 0;
        for (const auto& app : apps)
            count += app.assignments.size();
        return count;
    }

    bool operator==(const SavedDesktopGroup&) const = default;
};

} // namespace wynfold
