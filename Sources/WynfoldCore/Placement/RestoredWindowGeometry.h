// What a restore gives a saved window: a size, and an exact origin when the saved placement
// fixes one.
#pragma once

#include "WynfoldCore/Geometry/Point.h"
#include "WynfoldCore/Geometry/Size.h"

#include <optional>

namespace wynfold {

struct RestoredWindowGeometry {
    Size size; // points, the size to give the window
    // Points, global top-left coordinates. Absent when the window keeps its offset on its
    // screen, which the engine then computes with `Placement::restoredFrame`.
    std::optional<Point> origin;

    bool operator==(const RestoredWindowGeometry&) const = default;
};

} // namespace wynfold
