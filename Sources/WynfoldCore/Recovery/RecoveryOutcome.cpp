/*
 * Fills launchErrors with closing sentences, at most one per app, and leaves any sentence already
 * there untouched. In addEndMessages the browser's profile message goes first, so the loop over
 * the apps then finds that entry taken and cannot put a more general reason in its place.
 */
#include "WynfoldCore/Recovery/RecoveryOutcome.h"

#include "WynfoldCore/Recovery/RecoverySentences.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <algorithm>

namespace wynfold {
namespace {

void addBrowserMessage(AppWindowRecovery& recovery, const RecoveryOutcome::Ending& ending) {
    const std::string browser(BrowserProfile::browserBundleID);
    if (!ending.opensClosedApps || !ending.hasBrowserProfiles ||
        recovery.launchErrors.contains(browser))
        return;
    // One window of unknown profile is enough; the first one found is also what the browser's name
    // in the sentence is taken from.
    const auto unknownProfile = std::ranges::find_if(ending.windows, [&](const AppWindow& window) {
        return window.bundleID == browser && RecoveryRules::hasUnknownBrowserProfile(window);
    });
    if (unknownProfile != ending.windows.end())
        recovery.launchErrors[browser] =
            recoverySentences::unidentifiedBrowserProfile(browserName({*unknownProfile}, {}));
}

} // namespace

void RecoveryOutcome::addUnreadableProfileMessage(
    AppWindowRecovery& recovery, bool hasBrowserProfiles,
    const std::vector<std::string>& unreadableProfileApps) {
    const std::string browser(BrowserProfile::browserBundleID);
    if (!hasBrowserProfiles || unreadableProfileApps.empty() ||
        recovery.launchErrors.contains(browser))
        return;
    recovery.launchErrors[browser] =
        recoverySentences::unreadableBrowserProfiles(unreadableProfileApps);
}

void RecoveryOutcome::addEndMessages(AppWindowRecovery& recovery, const Ending& ending) {
    addBrowserMessage(recovery, ending);
    for (const auto& [bundleID, group] : ending.bundleGroups) {
        // A single unclaimed saved window makes the app owe one, but any ordinary window it shows
        // keeps it silent: with three saved, one claimed and one on screen, nothing is added.
        const bool owesWindow = std::ranges::any_of(group, [&](const SavedAssignment& saved) {
            return RecoveryRules::isUnclaimed(saved, ending.claimed);
        });
        if (!owesWindow || RecoveryRules::showsAnyWindow(bundleID, ending.ordinaryWindows) ||
            recovery.launchErrors.contains(bundleID))
            continue;
        // The group cannot be empty here, since an empty one owes no window and was passed over
        // above.
        const auto& name = group.front().appName;
        // The most specific reason wins: a recorded check error, then a launch by this call that
        // brought no window, then the general sentence.
        if (const auto check = recovery.windowErrors.find(bundleID);
            check != recovery.windowErrors.end())
            recovery.launchErrors[bundleID] = check->second;
        else if (ending.recoveryLaunches.contains(bundleID))
            recovery.launchErrors[bundleID] = recoverySentences::openedWithoutWindow(name);
        else
            recovery.launchErrors[bundleID] = recoverySentences::noRestorableWindow(name);
    }
}

} // namespace wynfold
