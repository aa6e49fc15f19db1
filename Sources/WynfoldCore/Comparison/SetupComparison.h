// Whether the live desktop still looks like a saved setup: every saved window has a live window
// of its own, of the same app, on the right Desktop and screen, at its saved place and size.
#pragma once

#include "WynfoldCore/Comparison/SetupComparisonScreen.h"
#include "WynfoldCore/Comparison/SetupComparisonWindow.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <vector>

namespace wynfold {

enum class SetupComparison {
    matching,
    changed,     // the live layout differs from the setup
    unavailable, // the reading or the setup allows no judgement
};

// Compares one setup with one reading of the connected screens and live windows, both in the
// caller's order. Windows on no Desktop, on several, or on a Desktop of no given screen take no
// part. Anything that cannot be judged (duplicate ids, bad frames, a screen or Desktop without
// a live counterpart) gives `unavailable`, never an error.
SetupComparison evaluateSetupComparison(const SavedSetup& setup,
                                        const std::vector<SetupComparisonWindow>& windows,
                                        const std::vector<SetupComparisonScreen>& screens);

} // namespace wynfold
