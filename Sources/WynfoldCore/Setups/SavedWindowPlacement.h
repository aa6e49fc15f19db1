// A window's frame as a setup stores it, with the usable frame of the screen that held it.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"

namespace wynfold {

struct SavedWindowPlacement {
    Rect frame;       // points, global top-left coordinates, the window's frame at capture
    Rect usableFrame; // points, global top-left coordinates, its screen's usable frame at capture

    bool operator==(const SavedWindowPlacement&) const = default;
};

} // namespace wynfold
