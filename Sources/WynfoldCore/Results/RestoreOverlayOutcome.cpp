/*
 * Reduces a result to one final state by testing conditions in order of precedence, and maps that
 * state to a symbol name.
 */
#include "WynfoldCore/Results/RestoreOverlayOutcome.h"

namespace wynfold {

RestoreOverlayOutcome restoreOverlayOutcome(const RestoreResult& result) {
    // Tested first, because a stopped run can also have open work and would then show as needing
    // attention.
    if (result.cancelled)
        return RestoreOverlayOutcome::stopped;
    if (result.needsAttention())
        return RestoreOverlayOutcome::needsAttention;
    // With total 3 and skippedByPreference 3, this sum is 0 and nothing is left to restore.
    if (result.restored + result.unchanged != 0)
        return RestoreOverlayOutcome::restored;
    return RestoreOverlayOutcome::nothingToRestore;
}

std::string_view symbol(RestoreOverlayOutcome outcome) {
    switch (outcome) {
    case RestoreOverlayOutcome::restored:
        return "checkmark";
    case RestoreOverlayOutcome::needsAttention:
        return "exclamationmark";
    case RestoreOverlayOutcome::stopped:
        return "stop.fill";
    case RestoreOverlayOutcome::nothingToRestore:
        return "minus";
    }
    return "minus";
}

} // namespace wynfold
