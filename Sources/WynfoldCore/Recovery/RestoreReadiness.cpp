/*
 * Decides whether waiting can end by combining a window count with a clock. Each call with
 * assignments narrows the live windows to their apps, replaces `previous` and restarts
 * `stableSince` when that list differs, then counts on the stored list. One object has to see the
 * successive passes, with `elapsed` measured from the same start.
 */
#include "WynfoldCore/Recovery/RestoreReadiness.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace wynfold {
namespace {

// Every app has as many windows as saved windows, and every saved browser profile as many
// windows showing it as saved windows in it.
bool coversAssignments(const std::vector<SavedAssignment>& assignments,
                       const std::vector<RestoreWindow>& observed) {
    std::map<std::string, std::vector<const SavedAssignment*>> groups;
    for (const auto& assignment : assignments)
        groups[assignment.bundleID].push_back(&assignment);
    for (const auto& [bundleID, group] : groups) {
        const auto windowCount = std::ranges::count(observed, bundleID, &RestoreWindow::bundleID);
        // Only a shortage fails; surplus windows are fine. With three saved windows, two of them
        // in one profile folder, the app needs three windows and two of those must show that
        // folder, while the third may have no known profile.
        if (windowCount < static_cast<std::ptrdiff_t>(group.size()))
            return false;
        std::map<std::string, std::ptrdiff_t> savedProfiles;
        for (const auto* assignment : group)
            if (assignment->windowIdentity && assignment->windowIdentity->browserProfile)
                ++savedProfiles[assignment->windowIdentity->browserProfile->directory];
        for (const auto& [directory, saved] : savedProfiles) {
            const auto showing = std::ranges::count_if(observed, [&](const RestoreWindow& window) {
                return window.bundleID == bundleID && window.identity &&
                       window.identity->browserProfile &&
                       window.identity->browserProfile->directory == directory;
            });
            if (showing < saved)
                return false;
        }
    }
    return true;
}

} // namespace

bool RestoreReadiness::isReady(const std::vector<SavedAssignment>& assignments,
                               const std::vector<RestoreWindow>& windows, double elapsed,
                               bool launchesFinished, double quietPeriod) {
    if (assignments.empty())
        return launchesFinished;

    std::set<std::string> bundleIDs;
    for (const auto& assignment : assignments)
        bundleIDs.insert(assignment.bundleID);
    std::vector<RestoreWindow> observed;
    for (const auto& window : windows)
        if (bundleIDs.contains(window.bundleID))
            observed.push_back(window);
    // Sorted by number so that a different listing order does not count as a change.
    std::ranges::stable_sort(observed, {}, &RestoreWindow::id);
    // The first call starts the clock even if it sees no window and the two empty lists are equal.
    if (observed != previous || !stableSince) {
        previous = std::move(observed);
        stableSince = elapsed;
    }

    // `observed` may have been moved from by now; `previous` holds the same windows either way.
    if (!coversAssignments(assignments, previous))
        return false;
    // A last change at 5 with a quiet period of 2 gives true from 7 on.
    return launchesFinished && elapsed - *stableSince >= quietPeriod;
}

} // namespace wynfold
