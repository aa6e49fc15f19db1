/*
 * Judges one window request by comparing a later window list with the baseline. The order of tests
 * in resolve carries the meaning: a window that came outweighs a launch error or a changed
 * process. Nothing here alters the request, and resolve ignores its age, so a caller has to ask
 * isExpired separately.
 */
#include "WynfoldCore/Recovery/ChromeWindowOpenAttempt.h"

#include <algorithm>

namespace wynfold {

std::vector<RestoreWindow>
ChromeWindowOpenAttempt::newWindows(const std::vector<RestoreWindow>& windows) const {
    std::vector<RestoreWindow> found;
    for (const auto& window : windows) {
        const bool ofProfile = window.bundleID == BrowserProfile::browserBundleID &&
                               window.identity && window.identity->browserProfile &&
                               window.identity->browserProfile->directory == profile.directory;
        // A window open before the request stays excluded even if its profile became readable only
        // afterwards.
        const bool wasOpen = std::ranges::any_of(
            baseline, [&](const RestoreWindow& before) { return before.hasSameIdentity(window); });
        if (ofProfile && !wasOpen)
            found.push_back(window);
    }
    return found;
}

bool ChromeWindowOpenAttempt::belongsToProcess(std::optional<std::int32_t> currentPID,
                                               std::optional<Date> currentLaunch) const {
    if (!pid)
        return true;
    if (currentPID != pid)
        return false;
    // The system can give a process number out again, so the number alone does not prove it is the
    // same process.
    return currentLaunch == launchDate;
}

ChromeWindowOpenAttempt::Resolution ChromeWindowOpenAttempt::resolve(
    const std::vector<RestoreWindow>& windows, const BrowserFacts& browser,
    const std::optional<std::string>& launchError, std::optional<std::int32_t> currentPID,
    std::optional<Date> currentLaunch) const {
    if (!browser.settled)
        return Waiting{};
    if (auto arrived = newWindows(windows); !arrived.empty())
        return Arrived{std::move(arrived)};
    if (!browser.launchFinished)
        return Waiting{};
    if (launchError)
        return Failed{*launchError};
    if (belongsToProcess(currentPID, currentLaunch))
        return Waiting{};
    return ProcessChanged{};
}

bool ChromeWindowOpenAttempt::isExpired(Date now) const {
    const double age = now.secondsSince(requestedAt);
    // For a request made at second 100, 159 is still in time, 160 is expired, and 90 gives an age
    // of -10, expired too.
    return age >= expiresAfter || age < 0;
}

} // namespace wynfold
