/*
 * Counts consecutive changed verdicts and rewrites the flag on every call, so one setup's flag
 * never carries over to another.
 */
#include "WynfoldCore/Comparison/SetupChangeTracker.h"

#include <algorithm>

namespace wynfold {

void SetupChangeTracker::observe(SetupComparison comparison, const UUID& setupID) {
    if (setupID_ != setupID) {
        setupID_ = setupID;
        changedObservations_ = 0;
    }
    comparison_ = comparison;
    if (comparison == SetupComparison::changed) {
        const int observations = changedObservations_ + 1;
        // Without the cap, trackers after 2 and 3 changed readings would compare unequal.
        changedObservations_ = std::min(observations, 2);
        hasChanges_ = observations >= 2;
        return;
    }
    hasChanges_ = false;
    changedObservations_ = 0;
}

} // namespace wynfold
