/*
 * Turns the preserved windows into matching choices by looking each one up in a list of live
 * windows.
 */
#include "WynfoldCore/Recovery/AppWindowRecovery.h"

#include <algorithm>

namespace wynfold {

std::map<std::uint32_t, std::uint32_t>
AppWindowRecovery::choices(const std::vector<AppWindow>& windows) const {
    std::map<std::uint32_t, std::uint32_t> chosen;
    for (const auto& [savedID, window] : preserved) {
        // The first match in list order wins, and nothing marks a live window as taken by another
        // saved number.
        const auto live = std::ranges::find_if(windows, [&](const AppWindow& candidate) {
            return candidate.restoreIdentity().hasSameIdentity(window);
        });
        if (live != windows.end())
            chosen[savedID] = live->id;
    }
    return chosen;
}

} // namespace wynfold
