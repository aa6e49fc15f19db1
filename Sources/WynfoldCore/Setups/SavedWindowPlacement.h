// A window's frame as a setup stores it, with the usable frame of the screen that held it, and
// how that frame carries over to a screen of another size.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"

#include <optional>

namespace wynfold {

struct SavedWindowPlacement {
    Rect frame;       // points, global top-left coordinates, the window's frame at capture
    Rect usableFrame; // points, global top-left coordinates, its screen's usable frame at capture

    // Both rectangles are valid frames (`Placement::validFrame`).
    bool isValid() const;

    // The saved frame mapped proportionally from the saved usable frame into the new one:
    // the window keeps its relative place and size and lies wholly inside the new frame.
    // Nothing when either side is not a valid frame or the result is not finite.
    std::optional<Rect> adapted(const Rect& newUsableFrame) const;

    bool operator==(const SavedWindowPlacement&) const = default;
};

} // namespace wynfold
