/*
 * Strips a copy of the result, leaving the caller's own untouched.
 */
#include "WynfoldCore/Results/ReportedRestoreResult.h"

namespace wynfold {

RestoreResult reportedRestoreResult(const RestoreResult& result) {
    auto reported = result;
    reported.name.clear();
    reported.windows.clear();
    // An empty text keeps the error present, so needsAttention answers the same for the copy.
    if (reported.preparationError)
        reported.preparationError = std::string();
    return reported;
}

} // namespace wynfold
