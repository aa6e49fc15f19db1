#include "WynfoldCore/Planning/DesktopOccupancy.h"

#include <algorithm>
#include <map>

namespace wynfold {
namespace {

bool sharesASpace(const std::set<std::uint64_t>& spaces, const std::set<std::uint64_t>& retained) {
    return std::any_of(spaces.begin(), spaces.end(),
                       [&](std::uint64_t space) { return retained.contains(space); });
}

} // namespace

DesktopOccupancy
evaluateDesktopOccupancy(const std::optional<std::vector<std::uint32_t>>& windowIDs,
                         const std::vector<DesktopWindowPresence>& records,
                         const std::set<std::uint64_t>& retained) {
    if (!windowIDs)
        return DesktopOccupancy::unavailable;
    std::map<std::uint32_t, const DesktopWindowPresence*> recordsByID;
    for (const auto& record : records)
        // Two records for one window contradict each other; neither can be believed.
        if (!recordsByID.try_emplace(record.id, &record).second)
            return DesktopOccupancy::unavailable;
    if (windowIDs->empty())
        return DesktopOccupancy::empty;

    bool sawUnknownWindow = false;
    for (const auto id : *windowIDs) {
        const auto found = recordsByID.find(id);
        if (found == recordsByID.end()) {
            sawUnknownWindow = true;
            continue;
        }
        const auto& record = *found->second;
        if (record.isSystemSurface || record.isPresentationSurface)
            continue;
        if (!record.spaces || record.spaces->empty()) {
            sawUnknownWindow = true;
            continue;
        }
        // A window that is also on a Desktop that stays, as one shown on every Desktop is, does
        // not need this Desktop.
        if (!sharesASpace(*record.spaces, retained))
            return DesktopOccupancy::occupied;
    }
    return sawUnknownWindow ? DesktopOccupancy::unavailable : DesktopOccupancy::empty;
}

} // namespace wynfold
