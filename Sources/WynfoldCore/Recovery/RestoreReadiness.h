// Whether a whole recovery is ready to stop waiting: every saved window still to come has a live
// window of its app (and of its browser profile) to be matched with, the launches are finished,
// and those windows have not changed for a quiet period. Fed once per recovery pass; elapsed
// times are seconds from a start the caller chooses.
#pragma once

#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <optional>
#include <vector>

namespace wynfold {

struct RestoreReadiness {
    // The windows of the assignments' apps as last observed, by ascending window number.
    std::vector<RestoreWindow> previous;
    // Elapsed seconds at which `previous` was last replaced.
    std::optional<double> stableSince;

    // `assignments`: the saved windows still outstanding; `windows`: the confirmed live windows
    // nothing has claimed yet. With no assignments it answers `launchesFinished` and observes
    // nothing; otherwise any change of a relevant window (its title and identity included)
    // restarts the quiet period.
    bool isReady(const std::vector<SavedAssignment>& assignments,
                 const std::vector<RestoreWindow>& windows, double elapsed, bool launchesFinished,
                 double quietPeriod);
};

} // namespace wynfold
