/*
 * Reduces an app's windows to sorted observations and compares them with those of the app's last
 * call, restarting its clock on any difference or pending work.
 */
#include "WynfoldCore/Recovery/RestoreRecoveryReadiness.h"

#include <algorithm>

namespace wynfold {

bool RestoreRecoveryReadiness::isSettled(const std::string& bundleID,
                                         const std::vector<RestoreWindow>& windows, double elapsed,
                                         bool hasPendingWork, double quietPeriod) {
    std::vector<Observation> observed;
    for (const auto& window : windows) {
        if (window.bundleID != bundleID)
            continue;
        std::optional<std::string> profile;
        if (window.identity && window.identity->browserProfile)
            profile = window.identity->browserProfile->directory;
        observed.push_back({window.id, window.pid, window.launchDate, std::move(profile)});
    }
    std::ranges::sort(observed, {}, &Observation::id);

    const auto before = previous.find(bundleID);
    const bool unchanged = before != previous.end() && before->second == observed &&
                           !hasPendingWork && stableSince.contains(bundleID);
    // Pending work resets the clock on each call, so the quiet period runs from the last call that
    // had some: pending at 4, clear and unchanged at 5, a period of 2 settles at 6. An app without
    // windows can settle too, as its empty list is recorded on the first call.
    if (!unchanged) {
        previous[bundleID] = std::move(observed);
        stableSince[bundleID] = elapsed;
        if (hasPendingWork)
            return false;
    }
    return elapsed - stableSince.at(bundleID) >= quietPeriod;
}

} // namespace wynfold
