#include "WynfoldCore/Planning/DesktopRestorePlan.h"

#include <algorithm>
#include <tuple>

namespace wynfold {
namespace {

// A saved Desktop index above this is not trusted as a position on another screen: nobody
// keeps that many Desktops on purpose, and creating them all would flood the screen.
constexpr std::int64_t highestPreferredOrdinal = 16;

// The saved windows of one saved Desktop.
struct SavedDesktopGroup {
    SavedDesktopKey key;
    const SavedAssignment* first = nullptr; // the group's first saved window in setup order
    std::int64_t lowestIndex = 0;
    bool hasEligibleWindow = false;
};

std::vector<SavedDesktopGroup> groupByDesktop(const std::vector<SavedAssignment>& assignments,
                                              const std::set<std::uint32_t>& eligibleWindows) {
    std::vector<SavedDesktopGroup> groups;
    std::map<SavedDesktopKey, std::size_t> positions;
    for (const auto& assignment : assignments) {
        auto key = SavedDesktopKey::of(assignment);
        const auto [found, isNew] = positions.try_emplace(key, groups.size());
        if (isNew)
            groups.push_back({.key = std::move(key),
                              .first = &assignment,
                              .lowestIndex = assignment.desktopIndex});
        auto& group = groups[found->second];
        group.lowestIndex = std::min(group.lowestIndex, assignment.desktopIndex);
        group.hasEligibleWindow =
            group.hasEligibleWindow || eligibleWindows.contains(assignment.id);
    }
    return groups;
}

bool goesTo(const SavedDesktopKey& key, const DesktopInventory& screen,
            const std::optional<std::map<std::string, std::string>>& screenMapping) {
    if (!screenMapping)
        return key.displayID == screen.displayID;
    const auto mapped = screenMapping->find(key.displayID);
    return mapped != screenMapping->end() && mapped->second == screen.displayID;
}

// 1-based position of a Desktop on the screen, when the screen has it.
std::optional<std::int64_t> orderOnScreen(std::uint64_t desktopID, const DesktopInventory& screen) {
    const auto found = std::find(screen.desktops.begin(), screen.desktops.end(), desktopID);
    if (found == screen.desktops.end())
        return std::nullopt;
    return found - screen.desktops.begin() + 1;
}

std::optional<std::uint64_t> desktopWithUUID(const std::string& uuid,
                                             const DesktopInventory& screen) {
    if (!screen.desktopUUIDs)
        return std::nullopt;
    for (const auto desktopID : screen.desktops) {
        const auto known = screen.desktopUUIDs->find(desktopID);
        if (known != screen.desktopUUIDs->end() && known->second == uuid)
            return desktopID;
    }
    return std::nullopt;
}

// Desktop ids are renumbered when the Desktop service restarts, so one recorded in another
// session may name a different Desktop now.
bool isSameSession(const std::optional<std::string>& recorded, const DesktopInventory& screen) {
    return recorded && screen.sessionID && *recorded == *screen.sessionID;
}

const SavedDesktopDestination*
rememberedDestination(const SavedDesktopKey& key, const DesktopInventory& screen,
                      const std::vector<SavedDesktopDestination>& remembered) {
    const auto found = std::find_if(remembered.begin(), remembered.end(), [&](const auto& entry) {
        return entry.source == key && entry.displayID == screen.displayID;
    });
    return found == remembered.end() ? nullptr : &*found;
}

// The live Desktop of the screen that is recognisably the saved one: where an earlier restore put
// it, else the Desktop the saved window itself names, when it can still be trusted.
std::optional<std::uint64_t> knownTarget(const SavedDesktopGroup& group,
                                         const DesktopInventory& screen,
                                         const std::vector<SavedDesktopDestination>& remembered) {
    if (const auto* destination = rememberedDestination(group.key, screen, remembered)) {
        if (destination->desktopUUID) {
            if (auto target = desktopWithUUID(*destination->desktopUUID, screen))
                return target;
        } else if (isSameSession(destination->sessionID, screen) &&
                   orderOnScreen(destination->desktopID, screen)) {
            return destination->desktopID;
        }
    }
    if (group.key.displayID != screen.displayID)
        return std::nullopt;
    const auto& clue = *group.first;
    if (clue.desktopUUID)
        return desktopWithUUID(*clue.desktopUUID, screen);
    if (isSameSession(clue.desktopSessionID, screen) && group.key.desktopID &&
        orderOnScreen(*group.key.desktopID, screen))
        return group.key.desktopID;
    return std::nullopt;
}

std::vector<const SavedDesktopGroup*>
sortedGroupsFor(const DesktopInventory& screen, const std::vector<SavedDesktopGroup>& groups,
                const std::optional<std::map<std::string, std::string>>& screenMapping) {
    std::vector<const SavedDesktopGroup*> sorted;
    for (const auto& group : groups)
        if (goesTo(group.key, screen, screenMapping))
            sorted.push_back(&group);
    // Saved Desktops of one saved screen in their saved order; a missing Desktop id counts as 0.
    const auto order = [](const SavedDesktopGroup* group) {
        return std::tuple<const std::string&, std::int64_t, std::uint64_t>(
            group->key.displayID, group->lowestIndex, group->key.desktopID.value_or(0));
    };
    std::stable_sort(sorted.begin(), sorted.end(), [&](const auto* left, const auto* right) {
        return order(left) < order(right);
    });
    return sorted;
}

// Binds the saved Desktops that go to one screen and returns how many Desktops the screen
// lacks for them.
std::int64_t planScreen(const DesktopInventory& screen,
                        const std::vector<const SavedDesktopGroup*>& sorted,
                        const std::vector<SavedDesktopDestination>& remembered,
                        std::vector<DesktopBinding>& bindings) {
    std::vector<std::optional<std::uint64_t>> targets;
    std::set<std::int64_t> reserved;
    for (const auto* group : sorted) {
        targets.push_back(knownTarget(*group, screen, remembered));
        if (targets.back())
            reserved.insert(*orderOnScreen(*targets.back(), screen));
    }
    const bool fromOneSavedScreen =
        std::all_of(sorted.begin(), sorted.end(), [&](const auto* group) {
            return group->key.displayID == sorted.front()->key.displayID;
        });
    const auto ordinalLimit =
        std::max<std::int64_t>(highestPreferredOrdinal, static_cast<std::int64_t>(sorted.size()));
    const auto desktopCount = static_cast<std::int64_t>(screen.desktops.size());

    std::set<std::uint64_t> taken;
    std::int64_t highestOrdinal = 0;
    for (std::size_t position = 0; position < sorted.size(); ++position) {
        const auto& group = *sorted[position];
        DesktopBinding binding{.source = group.key,
                               .savedIndex = group.lowestIndex,
                               .targetDisplayID = screen.displayID};
        const auto& target = targets[position];
        if (target && !taken.contains(*target)) {
            const auto* destination = rememberedDestination(group.key, screen, remembered);
            binding.targetID = target;
            binding.preservesOrdinal = destination && destination->preservesOrdinal.value_or(false);
            taken.insert(*target);
        } else {
            // A saved index only says something about the position when every Desktop of the
            // list comes from the same saved screen.
            const bool savedIndexFits = fromOneSavedScreen && group.lowestIndex >= 1 &&
                                        group.lowestIndex <= highestPreferredOrdinal;
            const auto preferred =
                savedIndexFits ? group.lowestIndex : static_cast<std::int64_t>(position) + 1;
            auto ordinal = preferred;
            if (reserved.contains(preferred))
                for (std::int64_t free = 1; free <= ordinalLimit; ++free)
                    if (!reserved.contains(free)) {
                        ordinal = free;
                        break;
                    }
            reserved.insert(ordinal);
            if (ordinal <= desktopCount) {
                binding.targetID = screen.desktops[static_cast<std::size_t>(ordinal - 1)];
                taken.insert(*binding.targetID);
            }
            binding.targetIndex = ordinal;
            binding.preservesOrdinal = true;
        }
        // A saved Desktop with nothing to place still holds its position, so that the
        // Desktops after it land where they would with it.
        if (!group.hasEligibleWindow)
            continue;
        highestOrdinal = std::max(highestOrdinal, binding.targetIndex.value_or(0));
        bindings.push_back(std::move(binding));
    }
    return std::max<std::int64_t>(highestOrdinal - desktopCount, 0);
}

} // namespace

DesktopRestorePlan::DesktopRestorePlan(
    const std::vector<SavedAssignment>& assignments, const std::set<std::uint32_t>& eligibleWindows,
    const std::vector<DesktopInventory>& screens,
    const std::optional<std::map<std::string, std::string>>& screenMapping,
    const std::vector<SavedDesktopDestination>& remembered) {
    const auto groups = groupByDesktop(assignments, eligibleWindows);
    for (const auto& screen : screens) {
        const auto sorted = sortedGroupsFor(screen, groups, screenMapping);
        if (!sorted.empty())
            creationCount_ += planScreen(screen, sorted, remembered, bindings);
    }
}

} // namespace wynfold
