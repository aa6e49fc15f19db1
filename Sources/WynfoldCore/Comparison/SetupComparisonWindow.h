// A live window as the setup comparison reads it: who it is, where it is shown, its frame.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Setups/RestoreWindow.h"

#include <cstdint>
#include <vector>

namespace wynfold {

struct SetupComparisonWindow {
    RestoreWindow identity;            // number, process, app id, launch, title, identity
    std::vector<std::uint64_t> spaces; // ids of the Desktops that show the window
    Rect frame;                        // points, global top-left coordinates, outer frame
};

} // namespace wynfold
