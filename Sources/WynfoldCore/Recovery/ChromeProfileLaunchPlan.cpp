#include "WynfoldCore/Recovery/ChromeProfileLaunchPlan.h"

#include <algorithm>
#include <map>

namespace wynfold {
namespace {

// An identity is a plain optional on a live window and a heap-kept one on a saved window; the
// profile is read where it is, never from a copy.
template <class Identity> const BrowserProfile* profileOf(const Identity& identity) {
    return identity && identity->browserProfile ? &*identity->browserProfile : nullptr;
}

} // namespace

std::vector<ChromeProfileLaunchPlan::Deficit>
ChromeProfileLaunchPlan::deficits(const std::vector<SavedAssignment>& assignments,
                                  const std::vector<RestoreWindow>& windows) {
    std::map<std::string, int> open; // live browser windows by profile folder
    for (const auto& window : windows) {
        if (!BrowserProfile::isBrowser(window.bundleID))
            continue;
        const auto* profile = profileOf(window.identity);
        if (!profile)
            return {};
        ++open[profile->directory];
    }

    // Saved browser windows by profile folder, with the profile saved first; the map keeps the
    // folders in ascending order.
    struct Saved {
        BrowserProfile profile;
        int count = 0;
    };
    std::map<std::string, Saved> saved;
    for (const auto& assignment : assignments) {
        const auto* profile = profileOf(assignment.windowIdentity);
        if (!BrowserProfile::isBrowser(assignment.bundleID) || !profile ||
            !BrowserProfile::validDirectory(profile->directory))
            continue;
        auto& group = saved.try_emplace(profile->directory, Saved{*profile, 0}).first->second;
        ++group.count;
    }

    std::vector<Deficit> result;
    for (const auto& [directory, group] : saved) {
        const auto shown = open.find(directory);
        const int openCount = shown == open.end() ? 0 : shown->second;
        if (group.count > openCount)
            result.push_back({group.profile, group.count - openCount, openCount});
    }
    return result;
}

} // namespace wynfold
