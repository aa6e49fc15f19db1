/*
 * Saved windows go through up to three rounds of bucketing. The first keys each window by app,
 * screen and Desktop and keeps the buckets in setup order. The workspace view then buckets those
 * results by screen, and each screen's share by Desktop, sorting at each level. The sorts are
 * stable, so entries that compare equal stay in the order in which they first occurred.
 */
#include "WynfoldCore/Comparison/WindowGrouping.h"

#include "WynfoldCore/Comparison/AppKey.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>
#include <unordered_map>

namespace wynfold {

namespace {

// The Desktop index takes part in the key only when the window has no Desktop id. Two windows of
// one app on one screen with Desktop id 7 but indexes 1 and 2 therefore share a group, while
// without ids they form two.
SavedWindowGroup::ID groupID(const SavedAssignment& assignment) {
    return SavedWindowGroup::ID{
        .application = appKey(assignment.bundleID, assignment.pid),
        .display = assignment.displayID,
        .desktop = assignment.desktopID,
        .legacyDesktopIndex = assignment.desktopID
                                  ? std::nullopt
                                  : std::optional<std::int64_t>(assignment.desktopIndex),
    };
}

// Groups values by key, keeping the keys in order of first occurrence and the values of each
// key in the order given.
template <typename Key, typename Value> class FirstOccurrenceGroups {
public:
    void add(const Key& key, Value value) {
        // The size before the push is the slot a new key will get; a known key keeps its old slot.
        // Keys A, B, A thus land in slots 0, 1, 0.
        auto [position, isNew] = index_.try_emplace(key, groups_.size());
        if (isNew)
            groups_.push_back({key, {}});
        groups_[position->second].second.push_back(std::move(value));
    }

    // Mutable so that callers can sort the groups and move the values out. Sorting leaves the
    // slots in the index stale, so nothing may be added afterwards.
    std::vector<std::pair<Key, std::vector<Value>>>& groups() { return groups_; }

private:
    // Holds positions rather than pointers, because the vector of groups may reallocate as it
    // grows.
    std::unordered_map<Key, std::size_t> index_;
    std::vector<std::pair<Key, std::vector<Value>>> groups_;
};

// Desktops by index; at equal indexes a missing Desktop id or legacy index counts as 0.
bool desktopBefore(const SavedDesktopGroup& left, const SavedDesktopGroup& right) {
    if (left.desktopIndex != right.desktopIndex)
        return left.desktopIndex < right.desktopIndex;
    if (left.id.desktopID != right.id.desktopID)
        return left.id.desktopID.value_or(0) < right.id.desktopID.value_or(0);
    return left.id.legacyIndex.value_or(0) < right.id.legacyIndex.value_or(0);
}

// Apps by name, then by app key, both case-sensitive in code-point order.
bool appBefore(const SavedWindowGroup& left, const SavedWindowGroup& right) {
    const auto byName = comparePlainText(left.appName, right.appName);
    if (byName != 0)
        return byName < 0;
    return comparePlainText(left.id.application, right.id.application) < 0;
}

// Needs at least one app, since the first one is read unchecked; a bucket satisfies this because
// it is created together with its first value.
SavedDesktopGroup desktopGroup(SavedDesktopKey key, std::vector<SavedWindowGroup> apps) {
    std::int64_t desktopIndex = apps.front().desktopIndex;
    // Apps that share a Desktop id can carry different indexes, and the smallest one places the
    // Desktop: 3 and 2 give 2.
    for (const auto& app : apps)
        desktopIndex = std::min(desktopIndex, app.desktopIndex);
    std::stable_sort(apps.begin(), apps.end(), appBefore);
    return SavedDesktopGroup{
        .id = std::move(key), .desktopIndex = desktopIndex, .apps = std::move(apps)};
}

SavedScreenGroup screenGroup(std::string screenID, std::vector<SavedWindowGroup> apps) {
    FirstOccurrenceGroups<SavedDesktopKey, SavedWindowGroup> byDesktop;
    for (auto& app : apps) {
        // The key must be taken before the app is moved into its bucket. Every group made by
        // savedDestinations holds at least one window, so the front element exists.
        auto key = SavedDesktopKey::of(app.assignments.front());
        byDesktop.add(key, std::move(app));
    }
    std::vector<SavedDesktopGroup> desktops;
    for (auto& [key, desktopApps] : byDesktop.groups())
        desktops.push_back(desktopGroup(key, std::move(desktopApps)));
    std::stable_sort(desktops.begin(), desktops.end(), desktopBefore);
    return SavedScreenGroup{.id = std::move(screenID), .desktops = std::move(desktops)};
}

} // namespace

std::vector<SavedWindowGroup>
WindowGrouping::savedDestinations(const std::vector<SavedAssignment>& assignments) {
    FirstOccurrenceGroups<SavedWindowGroup::ID, SavedAssignment> byDestination;
    for (const auto& assignment : assignments)
        byDestination.add(groupID(assignment), assignment);

    std::vector<SavedWindowGroup> groups;
    for (auto& [id, windows] : byDestination.groups()) {
        // This refers into the vector that is moved below. Braced initializers run in written
        // order, so the name, screen and index are copied out before the windows leave.
        const SavedAssignment& first = windows.front();
        groups.push_back(SavedWindowGroup{.id = id,
                                          .appName = first.appName,
                                          .displayID = first.displayID,
                                          .desktopIndex = first.desktopIndex,
                                          .assignments = std::move(windows)});
    }
    return groups;
}

std::vector<SavedScreenGroup>
WindowGrouping::savedWorkspace(const std::vector<SavedAssignment>& assignments) {
    FirstOccurrenceGroups<std::string, SavedWindowGroup> byScreen;
    for (auto& group : savedDestinations(assignments)) {
        // A separate copy is needed: passing the group's own field by reference would let the move
        // into the value parameter empty the key before it is used.
        auto screenID = group.displayID;
        byScreen.add(screenID, std::move(group));
    }
    auto& screens = byScreen.groups();
    std::stable_sort(screens.begin(), screens.end(), [](const auto& left, const auto& right) {
        return comparePlainText(left.first, right.first) < 0;
    });

    std::vector<SavedScreenGroup> result;
    for (auto& [screenID, apps] : screens)
        result.push_back(screenGroup(screenID, std::move(apps)));
    return result;
}

} // namespace wynfold
