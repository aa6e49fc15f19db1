// Tells, while a resize is awaited, whether the app holds the window at a size of its own: the
// window has kept one size, away from the wanted one, for long enough.
#pragma once

#include "WynfoldCore/Geometry/Size.h"

#include <optional>

namespace wynfold {

struct RestoreSizeObservation {
    // How long a wrong size must hold before the app counts as constraining the window. Apps
    // that animate a resize pass through other sizes for less than this.
    static constexpr double constrainedAfter = 1.2; // seconds

    std::optional<Size> previous;      // the last observed size, points
    std::optional<double> stableSince; // seconds elapsed when the size last moved by over 4 points

    // Takes the size read now (absent when it could not be read, which restarts the watch) and
    // the seconds elapsed since the resize began.
    void observe(std::optional<Size> size, double elapsed);
    bool isConstrained(Size target, double elapsed) const;
};

} // namespace wynfold
