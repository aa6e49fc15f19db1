// The live Desktop that one saved Desktop went to in a restore.
#pragma once

#include "WynfoldCore/Setups/SavedDesktopKey.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold {

struct SavedDesktopDestination {
    SavedDesktopKey source;                 // the saved Desktop
    std::string displayID;                  // the connected screen that took it
    std::uint64_t desktopID = 0;            // id of the live Desktop that took it
    std::optional<std::string> desktopUUID; // UUID of that Desktop
    // The Desktop-service session when recorded; a Desktop id means something only within it.
    std::optional<std::string> sessionID;
    std::optional<bool> preservesOrdinal; // the flag of the Desktop binding that produced it

    bool operator==(const SavedDesktopDestination&) const = default;
};

} // namespace wynfold
