// Whether a Desktop holds windows of the user's, as far as can be told, so that only Desktops
// known to be empty are ever removed.
#pragma once

#include "WynfoldCore/Planning/DesktopWindowPresence.h"

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace wynfold {

enum class DesktopOccupancy {
    empty,
    occupied,
    unavailable, // could not be told
};

// `windowIDs`: every window the window server lists on the Desktop, absent when it gave no list.
// `records`: what is known about those windows. `retained`: the ids of the Desktops that
// stay; a window also shown on one of them does not hold this Desktop.
DesktopOccupancy
evaluateDesktopOccupancy(const std::optional<std::vector<std::uint32_t>>& windowIDs,
                         const std::vector<DesktopWindowPresence>& records,
                         const std::set<std::uint64_t>& retained);

} // namespace wynfold
