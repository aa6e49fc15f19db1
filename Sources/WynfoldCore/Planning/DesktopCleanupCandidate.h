// One extra Desktop that the cleanup after a restore may remove.
#pragma once

#include <cstdint>
#include <string>

namespace wynfold {

struct DesktopCleanupCandidate {
    std::string displayID;       // the screen's display id
    std::uint64_t desktopID = 0; // id of the extra Desktop
    // 1-based position among the screen's Desktops when the cleanup was planned.
    std::int64_t desktopIndex = 0;
    // The first kept Desktop of the same screen, in the window server's order: the one that removal
    // switches to when the candidate is the current Desktop.
    std::uint64_t retainedDesktopID = 0;

    bool operator==(const DesktopCleanupCandidate&) const = default;
};

} // namespace wynfold
