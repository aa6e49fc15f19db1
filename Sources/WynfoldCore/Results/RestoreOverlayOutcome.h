// The restore overlay's final state, and the symbol it shows for it.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"

#include <string_view>

namespace wynfold {

enum class RestoreOverlayOutcome {
    restored,
    needsAttention,
    stopped,
    nothingToRestore, // nothing was counted as restored or in place, and nothing went wrong
};

RestoreOverlayOutcome restoreOverlayOutcome(const RestoreResult& result);

// The name of the symbol the overlay shows: "checkmark", "exclamationmark", "stop.fill" or
// "minus".
std::string_view symbol(RestoreOverlayOutcome outcome);

} // namespace wynfold
