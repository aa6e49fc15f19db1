// A point in the engine's global coordinates: points, origin at the top-left corner of
// the primary screen, y growing downwards.
#pragma once

namespace wynfold {

struct Point {
    double x = 0; // points, global top-left coordinates
    double y = 0; // points, global top-left coordinates, y down

    bool operator==(const Point&) const = default;
};

} // namespace wynfold
