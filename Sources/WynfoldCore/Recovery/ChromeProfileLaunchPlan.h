// How many saved browser windows of each profile have no live window in that profile: the
// profiles recovery still has to ask the browser for, one at a time.
#pragma once

#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <vector>

namespace wynfold {

struct ChromeProfileLaunchPlan {
    // One profile that shows fewer browser windows than were saved in it.
    struct Deficit {
        BrowserProfile profile; // as saved with the first saved window of its folder
        int missingCount = 0;   // saved windows of the profile minus its live windows; at least 1
        int openCount = 0;      // live browser windows that show the profile

        bool operator==(const Deficit&) const = default;
    };

    // The profiles short of windows, in ascending folder-name order, counting only the browser's
    // saved and live windows and only folders a profile window may be opened in. Empty while
    // any live browser window's profile is unknown: that window may be one of the missing ones.
    static std::vector<Deficit> deficits(const std::vector<SavedAssignment>& assignments,
                                         const std::vector<RestoreWindow>& windows);
};

} // namespace wynfold
