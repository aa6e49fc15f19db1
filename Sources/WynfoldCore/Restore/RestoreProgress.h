// How far the running restore has come: set exactly while a restore runs, changed field by field
// by the restore's steps, and read by the overlay, the tray menu and the views.
#pragma once

#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Results/RestoreOverlayPhase.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold {

struct RestoreProgress {
    UUID setupID;     // the restored setup's id
    std::string name; // the restored setup's name
    // Saved windows that already have a line in the run's result.
    std::int64_t completed = 0;
    std::int64_t total = 0; // the setup's saved windows
    // The current preparation step, shown in place of the current window; absent while the
    // windows are moved.
    std::optional<std::string> preparation = "Finding apps…";
    RestoreOverlayPhase overlayPhase = RestoreOverlayPhase::preparing;
    std::optional<std::string> currentWindow;  // the window being placed
    std::optional<std::string> activeBundleID; // the app of the window being placed

    // The progress at the start of a restore of `setup`.
    static RestoreProgress starting(const SavedSetup& setup) {
        return RestoreProgress{.setupID = setup.id,
                               .name = setup.name,
                               .total = static_cast<std::int64_t>(setup.assignments.size())};
    }

    bool operator==(const RestoreProgress&) const = default;
};

} // namespace wynfold
