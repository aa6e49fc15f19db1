// The verdict at the end of a recovery call: every app that still owes a saved window and shows
// none gets the one sentence that tells the user why and what to do.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Recovery/AppWindowRecovery.h"
#include "WynfoldCore/Recovery/ApplicationLaunch.h"
#include "WynfoldCore/Recovery/RecoveryRules.h"

#include <string>
#include <vector>

namespace wynfold {

struct RecoveryOutcome {
    // What the end of the call knows.
    struct Ending {
        const RecoveryRules::BundleGroups& bundleGroups;
        const RecoveryRules::ClaimedWindows& claimed; // as the final observation answered
        const ApplicationLaunches& recoveryLaunches;  // the launches this call started
        const std::vector<AppWindow>& windows;        // every live window
        const std::vector<AppWindow>& ordinaryWindows;
        bool opensClosedApps = false;
        bool hasBrowserProfiles = false;
    };

    // Adds the end-of-recovery sentences to `recovery.launchErrors`: the browser's when one of
    // its windows shows no known profile, then, for every other app without a sentence that
    // still owes a saved window and shows no ordinary window, its last failed check, or that
    // it opened (or had) no restorable window.
    static void addEndMessages(AppWindowRecovery& recovery, const Ending& ending);

    // While the setup has saved browser profiles and a browser shows windows whose profiles
    // cannot be read until it restarts (`unreadableProfileApps`, by name), no saved profile
    // window can be found before then: that becomes the browser's sentence, unless it has one.
    static void addUnreadableProfileMessage(AppWindowRecovery& recovery, bool hasBrowserProfiles,
                                            const std::vector<std::string>& unreadableProfileApps);
};

} // namespace wynfold
