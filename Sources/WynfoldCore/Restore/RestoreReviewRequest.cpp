/*
 * Filters the setup's saved windows by two exclusions, keeping their order.
 */
#include "WynfoldCore/Restore/RestoreReviewRequest.h"

namespace wynfold {

std::vector<SavedAssignment> RestoreReviewRequest::assignments() const {
    std::vector<SavedAssignment> listed;
    for (const auto& assignment : setup.assignments) {
        // Tested before the review mode, so it holds even when every window is reviewed.
        if (unavailable.contains(assignment.id))
            continue;
        if (!reviewAllWindows && initial.windows.contains(assignment.id))
            continue;
        listed.push_back(assignment);
    }
    return listed;
}

} // namespace wynfold
