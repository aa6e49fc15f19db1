/*
 * Chooses which saved setups the switcher offers and words a tile for each. The Home state goes
 * through otherSetups(), which leaves out the active setup and keeps the newest few; each of those
 * then becomes a tile plan, with its icons taken from shortcutApps(). The results are copies, so a
 * plan does not depend on the state after it is made.
 */
#include "WynfoldUI/Home/SetupSwitcherPlan.h"

#include "WynfoldCore/Comparison/WindowGrouping.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Text/CountedNoun.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>
#include <set>

namespace wynfold::ui {
namespace {

constexpr std::size_t switcherLimit = 3;
constexpr std::size_t shortcutIconLimit = 4;

} // namespace

std::vector<SavedSetup> otherSetups(const HomeState& state) {
    const auto active = state.activeSetup();
    // Only the few newest are shown: they are picked in one walk, newest first and in the
    // list's order among equal times, without sorting or copying the others.
    std::vector<const SavedSetup*> newest;
    // Without an active setup nothing is skipped. The pointers collected here point into the
    // state's own list, which does not change during the walk.
    for (const auto& setup : state.setups) {
        if (active && setup.id == active->id)
            continue;
        // The strict comparison puts a setup behind those with an equal time. With times 5, 9, 5
        // and 7 the list grows to 9, 5, 5; then 7 goes in before the first 5, and the later 5
        // drops off the end.
        const auto place = std::ranges::find_if(
            newest, [&](const SavedSetup* kept) { return setup.savedAt > kept->savedAt; });
        // The list is full and holds nothing older, so this setup cannot be among the newest.
        if (place == newest.end() && newest.size() == switcherLimit)
            continue;
        newest.insert(place, &setup);
        if (newest.size() > switcherLimit)
            newest.pop_back();
    }
    std::vector<SavedSetup> others;
    for (const auto* setup : newest)
        others.push_back(*setup);
    return others;
}

std::vector<SavedWindowGroup> shortcutApps(const SavedSetup& setup) {
    std::vector<SavedWindowGroup> apps;
    std::set<std::string> seen;
    // The insertion succeeds only for a key not met before, so an app with groups on two Desktops
    // keeps the first. The set copies the key before the group is moved away.
    for (auto& group : WindowGrouping::savedDestinations(setup.assignments))
        if (seen.insert(group.id.application).second)
            apps.push_back(std::move(group));
    std::stable_sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) {
        // Apps are told apart by key, so two may share a name; the key then settles their order.
        const auto byName = comparePlainText(a.appName, b.appName);
        if (byName != 0)
            return byName < 0;
        return comparePlainText(a.id.application, b.id.application) < 0;
    });
    return apps;
}

SetupShortcutPlan setupShortcutPlan(const SavedSetup& setup, bool canRestore) {
    const auto screens = static_cast<std::int64_t>(ScreenMatching::savedScreens(setup).size());
    SetupShortcutPlan plan{.setupID = setup.id,
                           .name = setup.name,
                           .details = counted(static_cast<std::int64_t>(setup.assignments.size()),
                                              "window", "windows") +
                                      " · " + counted(screens, "screen", "screens"),
                           .restoreEnabled = canRestore,
                           .restoreAccessibleName = "Restore " + setup.name};
    const auto apps = shortcutApps(setup);
    for (std::size_t index = 0; index < std::min(apps.size(), shortcutIconLimit); ++index) {
        const auto& group = apps[index];
        // Reading front() relies on each group holding at least one assignment.
        plan.icons.push_back(
            {.bundleID = group.assignments.front().bundleID, .appName = group.appName});
    }
    // Six apps give "+2"; four or fewer leave the text unset.
    if (apps.size() > shortcutIconLimit)
        plan.extra = "+" + std::to_string(apps.size() - shortcutIconLimit);
    return plan;
}

SetupSwitcherPlan setupSwitcherPlan(const HomeState& state) {
    SetupSwitcherPlan plan{.newSetupEnabled = state.canSaveSetup};
    // Whether restoring is possible is one answer for the whole page, so all tiles get the same
    // value.
    for (const auto& setup : otherSetups(state))
        plan.shortcuts.push_back(setupShortcutPlan(setup, state.canRestoreFromHome));
    return plan;
}

} // namespace wynfold::ui
