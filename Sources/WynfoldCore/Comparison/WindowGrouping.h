// A setup's saved windows grouped by app, Desktop and screen, in the fixed orders the setup
// views show them. Reads the saved windows alone, no live state.
#pragma once

#include "WynfoldCore/Comparison/SavedScreenGroup.h"
#include "WynfoldCore/Comparison/SavedWindowGroup.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <vector>

namespace wynfold {

struct WindowGrouping {
    // One group per app, screen and Desktop, in the order the groups first occur in the setup;
    // each group keeps its windows in setup order.
    static std::vector<SavedWindowGroup>
    savedDestinations(const std::vector<SavedAssignment>& assignments);

    // The groups arranged by screen (ids in plain text order), Desktop (by index) and app (by
    // name, then app key).
    static std::vector<SavedScreenGroup>
    savedWorkspace(const std::vector<SavedAssignment>& assignments);
};

} // namespace wynfold
