#include "WynfoldCore/Planning/DesktopCleanupPlan.h"

#include <algorithm>
#include <optional>

namespace wynfold {
namespace {

// Screens that share a display id or a Desktop id (screens that share their Desktops) cannot be
// told apart, so no Desktop of theirs can safely be called extra.
bool screensAreDistinct(const std::vector<DesktopInventory>& screens) {
    std::set<std::string> displays;
    std::set<std::uint64_t> desktops;
    for (const auto& screen : screens) {
        if (!displays.insert(screen.displayID).second)
            return false;
        for (const auto desktopID : screen.desktops)
            if (!desktops.insert(desktopID).second)
                return false;
    }
    return true;
}

std::optional<std::size_t> positionOf(std::uint64_t desktopID, const DesktopInventory& screen) {
    const auto found = std::find(screen.desktops.begin(), screen.desktops.end(), desktopID);
    if (found == screen.desktops.end())
        return std::nullopt;
    return static_cast<std::size_t>(found - screen.desktops.begin());
}

// The Desktops of the screen that the restore used, or nothing when the screen must be left
// alone: no saved Desktop went to it, or one of them went to a Desktop that is not there.
std::optional<std::set<std::uint64_t>> keptDesktops(const DesktopInventory& screen,
                                                    const std::vector<DesktopBinding>& bindings) {
    std::set<std::uint64_t> kept;
    std::optional<std::size_t> lastPreservedPosition;
    bool hasBinding = false;
    for (const auto& binding : bindings) {
        if (binding.targetDisplayID != screen.displayID)
            continue;
        hasBinding = true;
        const auto position =
            binding.targetID ? positionOf(*binding.targetID, screen) : std::nullopt;
        if (!position)
            return std::nullopt;
        kept.insert(*binding.targetID);
        if (binding.preservesOrdinal)
            lastPreservedPosition = std::max(lastPreservedPosition.value_or(0), *position);
    }
    if (!hasBinding)
        return std::nullopt;
    // Removing a Desktop in front of one that must keep its number would renumber it.
    if (lastPreservedPosition)
        kept.insert(screen.desktops.begin(),
                    screen.desktops.begin() + static_cast<std::ptrdiff_t>(*lastPreservedPosition) +
                        1);
    return kept;
}

// Where every screen shows the same Desktops, a position one screen keeps stays on all of them;
// a screen that must be left alone keeps every position.
std::optional<std::set<std::size_t>>
sharedKeptPositions(const std::vector<DesktopInventory>& screens,
                    const std::vector<std::optional<std::set<std::uint64_t>>>& kept) {
    std::set<std::size_t> positions;
    for (std::size_t index = 0; index < screens.size(); ++index) {
        if (!kept[index])
            return std::nullopt;
        for (const auto desktopID : *kept[index])
            positions.insert(*positionOf(desktopID, screens[index]));
    }
    return positions;
}

} // namespace

DesktopCleanupPlan::DesktopCleanupPlan(const std::vector<DesktopInventory>& screens,
                                       const std::vector<DesktopBinding>& bindings,
                                       bool desktopsShared) {
    if (!screensAreDistinct(screens))
        return;
    std::vector<std::optional<std::set<std::uint64_t>>> keptByScreen;
    for (const auto& screen : screens)
        keptByScreen.push_back(keptDesktops(screen, bindings));
    if (desktopsShared) {
        const auto positions = sharedKeptPositions(screens, keptByScreen);
        if (!positions)
            return;
        for (std::size_t index = 0; index < screens.size(); ++index)
            for (const auto position : *positions)
                if (position < screens[index].desktops.size())
                    keptByScreen[index]->insert(screens[index].desktops[position]);
    }
    for (std::size_t screenIndex = 0; screenIndex < screens.size(); ++screenIndex) {
        const auto& screen = screens[screenIndex];
        const auto& kept = keptByScreen[screenIndex];
        if (!kept)
            continue;
        retained[screen.displayID] = *kept;
        const auto firstKept = std::find_if(screen.desktops.begin(), screen.desktops.end(),
                                            [&](std::uint64_t id) { return kept->contains(id); });
        for (auto index = screen.desktops.size(); index-- > 0;) {
            const auto desktopID = screen.desktops[index];
            if (kept->contains(desktopID))
                continue;
            candidates.push_back({.displayID = screen.displayID,
                                  .desktopID = desktopID,
                                  .desktopIndex = static_cast<std::int64_t>(index) + 1,
                                  .retainedDesktopID = *firstKept});
        }
    }
}

} // namespace wynfold
