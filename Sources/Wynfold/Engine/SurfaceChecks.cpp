/*
 * Answers whether a window is ordered in on a Desktop from a set of window numbers, fetched at the
 * first question about that Desktop and reused afterwards.
 */
#include "Wynfold/Engine/SurfaceChecks.h"

#include "Wynfold/Engine/WindowServerValues.h"
#include "WynfoldSystem/WynfoldSystem.h"

namespace wynfold {

std::optional<bool> SurfaceChecks::contains(std::uint32_t windowID, std::uint64_t spaceID) {
    auto found = orderedInBySpace.find(spaceID);
    if (found == orderedInBySpace.end()) {
        const auto answer = WynfoldCopyOrderedInWindowsOnSpace(spaceID);
        std::optional<std::set<std::uint32_t>> windows;
        // A failed query leaves the set absent, which later gives nullopt; an empty array gives an
        // empty set and so a plain false.
        if (answer && answer->is_array()) {
            windows.emplace();
            for (const auto number : windowServerNumbers(answer))
                windows->insert(static_cast<std::uint32_t>(number));
        }
        found = orderedInBySpace.emplace(spaceID, std::move(windows)).first;
    }
    if (!found->second)
        return std::nullopt;
    return found->second->contains(windowID);
}

} // namespace wynfold
