// The first half of every restore, up to the windows that are ready to be moved: which closed
// apps reopen, where the saved screens go, which live window stands for each saved window, what
// the user settles in the review, and a reason for every saved window that will not be moved.
//
// Its working values live for one call of `preparePortableRestore`; the windows restored while
// apps open (ReadyWindowRestore) and the review round read and change the same object, so that
// each sees what the other decided. Every number used as a key or set member is a saved window
// number.
#pragma once

#include "Wynfold/Recovery/ClosedApps.h"
#include "Wynfold/Restore/ReviewOptions.h"
#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Matching/WindowMatchPlan.h"
#include "WynfoldCore/Planning/AppRestorePlan.h"
#include "WynfoldCore/Recovery/AppWindowRecovery.h"
#include "WynfoldCore/Restore/PreparedRestore.h"
#include "WynfoldCore/Restore/RestoreChoices.h"
#include "WynfoldCore/Restore/RestoreReviewPolicy.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <qcoro/qcorotask.h>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

struct RestorePreparation {
    RestorePreparation(SavedSetup setup, ReviewOptions review, AppRestorePlan plan)
        : original(std::move(setup))
        , reviewAll(review == ReviewOptions::everyWindow)
        , plan(std::move(plan))
        , workingSetup(this->plan.activeSetup()) {}

    const SavedSetup original; // the setup as the restore was asked for
    // Every saved window goes through the review, and none moves before the answer.
    const bool reviewAll;
    const AppRestorePlan plan; // which closed apps reopen, which windows stay closed
    // The setup that matching and review work on: without the windows of apps that stay closed,
    // and with the browser profiles chosen in the review.
    SavedSetup workingSetup;
    // Saved screen id to connected screen id; the empty text leaves the saved screen out.
    std::map<std::string, std::string> screenMapping;
    // Windows the user left out in the review; windows restored while apps open never include
    // them.
    std::set<std::uint32_t> skipped;
    AppWindowRecovery recovery;              // the latest app-recovery pass
    WindowMatchPlan matchPlan;               // the latest matching round
    std::vector<AppWindow> remainingWindows; // ordinary windows no saved window has claimed
    RestoreChoices choices;                  // what the final matching follows
    std::map<std::uint32_t, AppWindow> live; // the windows Desktop preparation will place

    // The setup handed to Desktop preparation: as asked for, with the working entries (and the
    // browser profiles chosen for them) in place of the saved ones; windows left closed stay.
    SavedSetup handOffSetup() const;
};

// Plans which closed apps reopen, maps the saved screens, lets app recovery bring windows back,
// matches the saved windows with live ones, asks the review when something is unclear or every
// window is to be reviewed, checks that screens and Desktop service are unchanged, records a line
// and an activity entry for every saved window that will not be restored, and hands the matched
// windows to Desktop preparation. Throws `WynfoldError` with the user's sentence, or
// `CancellationError` when stopped; what it recorded in the run's session stays.
QCoro::Task<PreparedRestore> preparePortableRestore(RestoreRun& run, SavedSetup setup,
                                                    ReviewOptions review);

// The rules that preparation's first matching round and the review's later rounds share.

inline std::vector<RestoreWindow> identities(const std::vector<AppWindow>& windows) {
    std::vector<RestoreWindow> result;
    for (const auto& window : windows)
        result.push_back(window.restoreIdentity());
    return result;
}

// A saved browser window that nothing can match until the user names its profile.
inline bool needsProfileChoice(const RestorePreparation& preparation,
                               const std::set<std::uint32_t>& windows) {
    return std::ranges::any_of(preparation.workingSetup.assignments, [&](const auto& assignment) {
        return windows.contains(assignment.id) &&
               assignment.bundleID == BrowserProfile::browserBundleID &&
               !(assignment.windowIdentity && assignment.windowIdentity->browserProfile);
    });
}

inline bool hasScreenWithoutTarget(const SavedSetup& setup,
                                   const std::map<std::string, std::string>& screens) {
    return std::ranges::any_of(ScreenMatching::savedScreens(setup), [&](const SavedScreen& saved) {
        return !screens.contains(saved.id);
    });
}

// Something is unclear with the screens mapped as `screens`, or every window is to be reviewed.
inline bool needsReview(const RestorePreparation& preparation,
                        const std::map<std::string, std::string>& screens) {
    return RestoreReviewPolicy::needsReview(
        {.requested = preparation.reviewAll,
         .missingScreens = hasScreenWithoutTarget(preparation.workingSetup, screens),
         .ambiguousWindows = !preparation.matchPlan.unresolved.empty(),
         .missingProfiles = needsProfileChoice(preparation, preparation.matchPlan.unavailable)});
}

inline ClosedApps closedApps(const AppRestorePlan& plan) {
    return plan.opensClosedApps() ? ClosedApps::open : ClosedApps::leaveClosed;
}

} // namespace wynfold
