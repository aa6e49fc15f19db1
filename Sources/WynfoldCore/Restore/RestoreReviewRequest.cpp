#include "WynfoldCore/Restore/RestoreReviewRequest.h"

#include <algorithm>

namespace wynfold {

std::vector<SavedAssignment> RestoreReviewRequest::assignments() const {
    std::vector<SavedAssignment> listed;
    for (const auto& assignment : setup.assignments) {
        if (unavailable.contains(assignment.id))
            continue;
        if (!reviewAllWindows && initial.windows.contains(assignment.id))
            continue;
        listed.push_back(assignment);
    }
    return listed;
}

std::int64_t RestoreReviewRequest::matchedCount() const {
    const auto paired = std::ranges::count_if(setup.assignments, [this](const auto& assignment) {
        return initial.windows.contains(assignment.id);
    });
    return completedCount + static_cast<std::int64_t>(paired);
}

} // namespace wynfold
