// The restore overlay the app model drives: started for a restore, shown with its progress,
// hidden while a review question is open, ending on the restore's outcome, and dismissed at
// once when asked. No panels are drawn yet; the controller keeps what they would show.
#pragma once

#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Results/RestoreOverlayOutcome.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

// What the overlay shows for one restore or preview.
struct RestoreOverlayState {
    std::string name;                   // the setup's name
    std::vector<std::string> bundleIDs; // the setup's apps in order, each once, at most 6
    std::optional<RestoreProgress> progress;
    std::optional<RestoreOverlayOutcome> outcome; // set once the restore has ended

    bool operator==(const RestoreOverlayState&) const = default;
};

class RestoreOverlayController {
public:
    static constexpr std::size_t appLimit = 6;

    // Dismisses whatever shows and prepares the overlay for a restore of `setup`; shows
    // nothing until the first progress arrives.
    void begin(const SavedSetup& setup);
    // Shows the progress of the running restore; hidden while a review question is open.
    void update(const RestoreProgress& progress, bool reviewing);
    // Shows the outcome of the restore, or dismisses at once without a result.
    void finish(const std::optional<RestoreResult>& result);
    // Removes the overlay at once; harmless when nothing is shown.
    void dismiss();

    // The window numbers of the overlay's own windows, which Desktop checks ignore.
    std::set<std::uint32_t> windowIDs() const { return {}; }

    bool isRestoring() const { return isRestoring_; }
    bool isPreviewing() const { return isPreviewing_; }
    // Whether the overlay is on screen now.
    bool isShown() const { return isShown_; }
    const RestoreOverlayState& state() const { return state_; }
    // Counts dismissals, so that callers can tell that one happened.
    std::uint64_t generation() const { return generation_; }

private:
    RestoreOverlayState state_;
    bool isRestoring_ = false;
    bool isPreviewing_ = false;
    bool isShown_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace wynfold
