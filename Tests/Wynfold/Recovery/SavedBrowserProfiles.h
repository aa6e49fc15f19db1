// What a saved setup keeps of the browser's windows' profiles, in a form tests compare.
#pragma once

#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <algorithm>
#include <string>
#include <vector>

namespace wynfold::testing {

// The profile folders of the setup's browser windows, sorted, "" for a window saved without one.
inline std::vector<std::string> savedBrowserProfiles(const SavedSetup& setup) {
    std::vector<std::string> folders;
    for (const auto& assignment : setup.assignments)
        if (assignment.bundleID == BrowserProfile::browserBundleID)
            folders.push_back(assignment.windowIdentity && assignment.windowIdentity->browserProfile
                                  ? assignment.windowIdentity->browserProfile->directory
                                  : "");
    std::ranges::sort(folders);
    return folders;
}

} // namespace wynfold::testing
