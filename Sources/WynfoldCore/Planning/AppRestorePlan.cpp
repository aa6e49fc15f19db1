/*
 * Decides once, at construction, whether closed apps are reopened, and if not, splits the setup's
 * windows into those to restore and those set aside.
 */
#include "WynfoldCore/Planning/AppRestorePlan.h"

#include <algorithm>

namespace wynfold {

AppRestorePlan::AppRestorePlan(const SavedSetup& setup, bool globalDefault,
                               const std::set<std::string>& runningBundleIDs)
    : opensClosedApps_(wynfold::opensClosedApps(
          setup.appOpeningPolicy.value_or(AppOpeningPolicy::useGlobal), globalDefault))
    , activeSetup_(setup) {
    if (opensClosedApps_)
        return;
    for (const auto& assignment : setup.assignments)
        if (!assignment.bundleID.empty() && !runningBundleIDs.contains(assignment.bundleID))
            skippedClosedWindowIDs_.insert(assignment.id);
    // Matching is by id, so windows sharing a set-aside id all go.
    std::erase_if(activeSetup_.assignments, [&](const SavedAssignment& assignment) {
        return skippedClosedWindowIDs_.contains(assignment.id);
    });
}

} // namespace wynfold
