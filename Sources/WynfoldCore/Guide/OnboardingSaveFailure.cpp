/*
 * Names why a first save failed, testing for a missing capture first, then a changed composition,
 * and for emptiness last.
 */
#include "WynfoldCore/Guide/OnboardingSaveFailure.h"

namespace wynfold {

std::string onboardingSaveFailureReason(const SetupCapture& previewed,
                                        const std::optional<SetupCapture>& current) {
    if (!current)
        return "requirements";
    if (!previewed.hasSameComposition(*current))
        return "preview_changed";
    return previewed.assignments.empty() ? "empty" : "save";
}

} // namespace wynfold
