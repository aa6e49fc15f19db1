// Whether a restore reopens the setup's closed apps and, when it does not, which saved windows
// it sets aside because their app is closed.
#pragma once

#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <set>
#include <string>

namespace wynfold {

class AppRestorePlan {
public:
    // `globalDefault`: the user's global preference. `runningBundleIDs`: the app ids of the
    // apps running now.
    AppRestorePlan(const SavedSetup& setup, bool globalDefault,
                   const std::set<std::string>& runningBundleIDs);

    bool opensClosedApps() const { return opensClosedApps_; }
    // The setup to restore: the given one without the set-aside windows, the rest in order.
    const SavedSetup& activeSetup() const { return activeSetup_; }
    // Saved windows whose app is closed and stays closed. A window without an app id is never
    // set aside: nothing tells whether its app runs.
    const std::set<std::uint32_t>& skippedClosedWindowIDs() const {
        return skippedClosedWindowIDs_;
    }

private:
    bool opensClosedApps_;
    SavedSetup activeSetup_;
    std::set<std::uint32_t> skippedClosedWindowIDs_;
};

} // namespace wynfold
