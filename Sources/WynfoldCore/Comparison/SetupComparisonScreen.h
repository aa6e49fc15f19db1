// A connected screen as the setup comparison reads it: its frames and its Desktops.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Setups/SavedScreen.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct SetupComparisonScreen {
    SavedScreen screen; // id (display UUID text), name and built-in flag
    Rect frame;         // points, global top-left coordinates, the whole screen
    Rect usableFrame;   // points, global top-left coordinates, without panels and docks
    std::vector<std::uint64_t> desktops; // Desktop ids of the user Desktops, in Desktop order
    std::optional<std::map<std::uint64_t, std::string>> desktopUUIDs; // by Desktop id, when known
    std::optional<std::string> sessionID; // the screen's Desktop-service session, when known
};

} // namespace wynfold
