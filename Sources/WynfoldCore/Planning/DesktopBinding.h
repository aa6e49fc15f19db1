// One saved Desktop bound to a live Desktop of a connected screen, or to the position where a
// Desktop must first be created.
#pragma once

#include "WynfoldCore/Setups/SavedDesktopKey.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold {

struct DesktopBinding {
    SavedDesktopKey source; // the saved Desktop
    // The lowest saved Desktop index (1-based) among the saved windows of that Desktop.
    std::int64_t savedIndex = 0;
    std::string targetDisplayID; // the connected screen that receives it
    // The id of the live Desktop that receives it; absent while that Desktop is still to be
    // created.
    std::optional<std::uint64_t> targetID;
    // 1-based position of the target among the screen's Desktops; absent when the target was
    // recognised (remembered destination, UUID or unchanged Desktop id) rather than counted.
    std::optional<std::int64_t> targetIndex;
    // The saved Desktop must keep its position number on the screen. Always true for a
    // binding by position; for a recognised target, the flag its remembered destination kept.
    bool preservesOrdinal = false;
};

} // namespace wynfold
