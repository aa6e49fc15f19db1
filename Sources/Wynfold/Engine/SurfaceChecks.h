// One window-reading pass's memo of which windows each Desktop shows, and of the apps whose
// Accessibility windows the pass already read again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

namespace wynfold {

struct SurfaceChecks {
    // The windows ordered in (shown) on each Desktop asked about; absent when the query failed.
    std::map<std::uint64_t, std::optional<std::set<std::uint32_t>>> orderedInBySpace;
    // Apps whose Accessibility windows the ordered-out check already read again in this pass.
    std::set<std::int32_t> refreshedProcesses;

    // Whether the window is ordered in on the Desktop; absent when the window server cannot say.
    // Each Desktop is asked about at most once per pass.
    std::optional<bool> contains(std::uint32_t windowID, std::uint64_t spaceID);
};

} // namespace wynfold
