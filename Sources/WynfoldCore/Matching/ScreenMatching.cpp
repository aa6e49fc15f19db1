/*
 * Works out, for a saved setup, a map from the screens its windows were on to the screens
 * connected now. `mapping` gets its keys from `savedScreens`, seeds the map from
 * `rememberedLayout`, then runs ever looser steps over what is left. Each step recomputes the open
 * screens from the map so far, and `emplace` never replaces an entry, so the order of the steps is
 * their priority.
 */
#include "WynfoldCore/Matching/ScreenMatching.h"

#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>
#include <set>

namespace wynfold {
namespace {

using ScreenMapping = std::map<std::string, std::string>;

std::vector<std::string> sortedIDs(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end(), PlainTextLess{});
    return ids;
}

bool isTarget(const ScreenMapping& mapping, const std::string& connectedID) {
    return std::any_of(mapping.begin(), mapping.end(),
                       [&](const auto& entry) { return entry.second == connectedID; });
}

// The pointers point into `saved`, so that vector must outlive the result unchanged. The list is a
// snapshot: callers can add to `mapping` while looping over it.
std::vector<const SavedScreen*> unmapped(const std::vector<SavedScreen>& saved,
                                         const ScreenMapping& mapping) {
    std::vector<const SavedScreen*> result;
    for (const SavedScreen& screen : saved)
        if (!mapping.contains(screen.id))
            result.push_back(&screen);
    return result;
}

std::vector<const SavedScreen*> untaken(const std::vector<SavedScreen>& connected,
                                        const ScreenMapping& mapping) {
    std::vector<const SavedScreen*> result;
    for (const SavedScreen& screen : connected)
        if (!isTarget(mapping, screen.id))
            result.push_back(&screen);
    return result;
}

// Maps the one saved screen left to the one connected screen left; with more on either side
// any pairing would be a guess.
void pairTheOnlyOnes(const std::vector<const SavedScreen*>& saved,
                     const std::vector<const SavedScreen*>& connected, ScreenMapping& mapping) {
    if (saved.size() == 1 && connected.size() == 1)
        mapping.emplace(saved.front()->id, connected.front()->id);
}

std::vector<const SavedScreen*> ofKind(std::vector<const SavedScreen*> screens, bool builtIn) {
    std::erase_if(screens, [&](const SavedScreen* screen) { return screen->isBuiltIn != builtIn; });
    return screens;
}

} // namespace

std::vector<SavedScreen> ScreenMatching::savedScreens(const SavedSetup& setup) {
    std::set<std::string> distinct;
    for (const SavedAssignment& window : setup.assignments)
        distinct.insert(window.displayID);
    // The set drops the repeats of windows that share a screen; the sort then fixes the order that
    // the numbered names below depend on.
    const auto ids = sortedIDs({distinct.begin(), distinct.end()});

    std::vector<SavedScreen> screens;
    for (std::size_t position = 0; position < ids.size(); ++position) {
        const std::string& id = ids[position];
        const SavedScreen* stored = nullptr;
        if (setup.screens) {
            const auto found =
                std::find_if(setup.screens->begin(), setup.screens->end(),
                             [&](const SavedScreen& screen) { return screen.id == id; });
            if (found != setup.screens->end())
                stored = &*found;
        }
        // The number counts stored screens too: with ids A and B and only A stored, B becomes
        // "Saved screen 2".
        screens.push_back(
            stored ? *stored
                   : SavedScreen{id, "Saved screen " + std::to_string(position + 1), std::nullopt});
    }
    return screens;
}

std::optional<SavedRestoreLayout>
ScreenMatching::rememberedLayout(const SavedSetup& setup,
                                 const std::vector<SavedScreen>& connected) {
    if (!setup.restoreLayouts)
        return std::nullopt;
    std::vector<std::string> connectedIDs;
    for (const SavedScreen& screen : connected)
        connectedIDs.push_back(screen.id);
    // With both sides sorted, a layout for B, A equals connected A, B, but not A, B, C. The first
    // equal layout wins.
    connectedIDs = sortedIDs(std::move(connectedIDs));
    for (const SavedRestoreLayout& layout : *setup.restoreLayouts)
        if (sortedIDs(layout.screenIDs) == connectedIDs)
            return layout;
    return std::nullopt;
}

std::map<std::string, std::string>
ScreenMatching::mapping(const SavedSetup& setup, const std::vector<SavedScreen>& connected) {
    const std::vector<SavedScreen> saved = savedScreens(setup);
    std::set<std::string> connectedIDs;
    for (const SavedScreen& screen : connected)
        connectedIDs.insert(screen.id);

    // The user's earlier answer stands, even over a screen that is itself still connected; it
    // is dropped only when its screen is gone.
    ScreenMapping mapping;
    if (const auto layout = rememberedLayout(setup, connected))
        for (const auto& [savedID, connectedID] : layout->screenMapping)
            if (connectedIDs.contains(connectedID))
                mapping.emplace(savedID, connectedID);

    // A screen that an earlier answer sent elsewhere is no longer unmapped, so its own id cannot
    // win it back here.
    for (const SavedScreen* screen : unmapped(saved, mapping))
        if (connectedIDs.contains(screen->id))
            mapping.emplace(screen->id, screen->id);

    // The only place besides earlier answers where saved screens come to share a target. With no
    // screen connected, the later steps find no pair and the map stays empty.
    if (connected.size() == 1) {
        for (const SavedScreen* screen : unmapped(saved, mapping))
            mapping.emplace(screen->id, connected.front().id);
        return mapping;
    }

    // Splitting by kind settles cases the plain count cannot: two saved and two connected screens,
    // one built-in on each side, give two sure pairs.
    for (const bool builtIn : {true, false})
        pairTheOnlyOnes(ofKind(unmapped(saved, mapping), builtIn),
                        ofKind(untaken(connected, mapping), builtIn), mapping);
    // Kind is ignored here, so a last built-in screen can go to a last external one.
    pairTheOnlyOnes(unmapped(saved, mapping), untaken(connected, mapping), mapping);
    return mapping;
}

} // namespace wynfold
