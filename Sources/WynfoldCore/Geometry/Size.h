// A width and height in points.
#pragma once

namespace wynfold {

struct Size {
    double width = 0;  // points
    double height = 0; // points

    bool operator==(const Size&) const = default;
};

} // namespace wynfold
