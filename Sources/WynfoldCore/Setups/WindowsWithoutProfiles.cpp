/*
 * Counts, for each app name, the browser windows saved without a profile and joins one sentence
 * per name into a note. A vector of pairs holds the counts, because a map would sort the names and
 * lose the order they were met in.
 */
#include "WynfoldCore/Setups/WindowsWithoutProfiles.h"

#include "WynfoldCore/Setups/BrowserProfile.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace wynfold {
namespace {

std::string sentence(const std::string& appName, std::int64_t count) {
    if (count == 1)
        return "1 " + appName + " window is saved without its profile.";
    return std::to_string(count) + " " + appName + " windows are saved without their profiles.";
}

} // namespace

std::optional<std::string> windowsWithoutProfilesNote(const std::vector<SavedAssignment>& saved) {
    std::vector<std::pair<std::string, std::int64_t>> counts;
    for (const auto& assignment : saved) {
        // Two kinds of window are passed over: those of other apps and those with a profile. A
        // browser window with no identity at all is counted.
        if (!BrowserProfile::isBrowser(assignment.bundleID) ||
            (assignment.windowIdentity && assignment.windowIdentity->browserProfile))
            continue;
        auto found = std::ranges::find(counts, assignment.appName,
                                       &std::pair<std::string, std::int64_t>::first);
        if (found == counts.end())
            counts.emplace_back(assignment.appName, 1);
        else
            ++found->second;
    }
    if (counts.empty())
        return std::nullopt;
    std::string note;
    // A space goes before every sentence but the first.
    for (const auto& [appName, count] : counts)
        note += (note.empty() ? "" : " ") + sentence(appName, count);
    return note;
}

} // namespace wynfold
