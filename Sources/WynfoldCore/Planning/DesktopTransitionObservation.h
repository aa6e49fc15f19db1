// The settle timer of a Desktop switch: the switch counts as finished once the expected Desktop
// has been current, with the overview closed, for an unbroken quiet period.
#pragma once

#include <optional>

namespace wynfold {

// What one look at the desktop saw. Only the expected Desktop being current, with the overview
// closed, counts towards the quiet period.
struct DesktopTransitionFacts {
    bool expectedDesktopIsCurrent = false;
    bool overviewVisible = false;
};

struct DesktopTransitionObservation {
    // When the current unbroken run of good observations began, in seconds on the caller's clock.
    std::optional<double> readySince;

    // Takes one observation at `elapsed` seconds. Any bad observation restarts the wait; a quiet
    // period of 0 is met by the first good one.
    bool isReady(const DesktopTransitionFacts& seen, double elapsed, double quietPeriod) {
        if (!seen.expectedDesktopIsCurrent || seen.overviewVisible) {
            readySince.reset();
            return false;
        }
        if (!readySince)
            readySince = elapsed;
        return quietPeriod <= elapsed - *readySince;
    }
};

} // namespace wynfold
