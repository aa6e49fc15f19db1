// The settle timer of a Desktop switch: the switch counts as finished once the expected Desktop
// has been current, with the overview closed, for an unbroken quiet period.
#pragma once

#include <optional>

namespace wynfold {

struct DesktopTransitionObservation {
    // When the current unbroken run of good observations began, in seconds on the caller's clock.
    std::optional<double> readySince;

    // Takes one observation at `elapsed` seconds. Any bad observation restarts the wait; a quiet
    // period of 0 is met by the first good one.
    bool isReady(bool expectedDesktopIsCurrent, bool overviewVisible, double elapsed,
                 double quietPeriod) {
        if (!expectedDesktopIsCurrent || overviewVisible) {
            readySince.reset();
            return false;
        }
        if (!readySince)
            readySince = elapsed;
        return quietPeriod <= elapsed - *readySince;
    }
};

} // namespace wynfold
