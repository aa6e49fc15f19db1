/*
 * Times how long a window has kept one size: observe takes in each reading, and isConstrained
 * weighs the held size against the target.
 */
#include "WynfoldCore/Restore/RestoreSizeObservation.h"

#include "WynfoldCore/Placement/Placement.h"

namespace wynfold {

void RestoreSizeObservation::observe(std::optional<Size> size, double elapsed) {
    if (!size) {
        previous.reset();
        stableSince.reset();
        return;
    }
    // Compares with the reading just before, so a slow drift within the tolerance does not restart
    // the time.
    if (!previous ||
        !Placement::unchangedSize(*size, *previous, Placement::restoreGeometryTolerance))
        stableSince = elapsed;
    previous = size;
}

bool RestoreSizeObservation::isConstrained(Size target, double elapsed) const {
    if (!previous || !stableSince ||
        Placement::unchangedSize(*previous, target, Placement::restoreGeometryTolerance))
        return false;
    return elapsed - *stableSince >= constrainedAfter;
}

} // namespace wynfold
