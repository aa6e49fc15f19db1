// Smooths the setup comparison over time: a change of the current setup is reported only after
// two changed readings in a row, so that a layout caught halfway through a move or an app
// launch is not reported.
#pragma once

#include "WynfoldCore/Comparison/SetupComparison.h"
#include "WynfoldCore/Foundation/UUID.h"

#include <optional>

namespace wynfold {

class SetupChangeTracker {
public:
    // Feeds the verdict of one reading for the setup `setupID`. A verdict for another setup
    // starts the count afresh; `matching` and `unavailable` clear it.
    void observe(SetupComparison comparison, const UUID& setupID);
    // Back to the start: no setup, no verdict, nothing counted.
    void reset() { *this = SetupChangeTracker{}; }

    const std::optional<UUID>& setupID() const { return setupID_; }
    // True once `changed` was seen twice in a row for `setupID`.
    bool hasChanges() const { return hasChanges_; }
    // The latest verdict fed in.
    const std::optional<SetupComparison>& comparison() const { return comparison_; }

    bool operator==(const SetupChangeTracker&) const = default;

private:
    std::optional<UUID> setupID_;
    bool hasChanges_ = false;
    std::optional<SetupComparison> comparison_;
    int changedObservations_ = 0; // consecutive `changed` verdicts, capped at 2
};

} // namespace wynfold
