// One saved window ready to be moved: its saved entry rewritten for the move, with the live
// window's number, process and launch and the live Desktop it goes to.
#pragma once

#include "WynfoldCore/Setups/SavedAssignment.h"

#include <cstdint>

namespace wynfold {

struct PreparedRestoreAssignment {
    // The saved window number: the `id` of the setup's entry, and the key of every map of the run.
    std::uint32_t sourceID = 0;
    // A copy of the saved entry in which `id`, `pid` and `launchDate` are the live window's and
    // `displayID`, `desktopID`, `desktopIndex`, `desktopUUID` and `desktopSessionID` describe the
    // live destination Desktop; app, size, placement, title, last match and identity stay as
    // saved.
    SavedAssignment assignment;

    bool operator==(const PreparedRestoreAssignment&) const = default;
};

} // namespace wynfold
