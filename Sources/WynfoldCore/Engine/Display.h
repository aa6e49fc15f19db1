// A connected screen with its user Desktops.
#pragma once

#include "WynfoldCore/Engine/Desktop.h"
#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Setups/DesktopInventory.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct Display {
    // The display's UUID in upper-case 8-4-4-4-12 form; the window server's "Display Identifier".
    std::string id;
    std::string name; // the screen's name as the platform gives it
    Rect frame;       // points, global top-left coordinates, the whole screen
    Rect usableFrame; // points, global top-left coordinates, without panels and docks
    bool isBuiltIn = false;
    std::vector<Desktop> desktops; // user Desktops in the window server's order, no fullscreen ones
    // The Desktop-service session when the screen was read; absent when it could not be formed.
    std::optional<std::string> sessionID;

    // The screen's Desktops as setups and plans keep them: ids in order, the UUIDs known (the
    // first one for an id listed twice), and the session.
    DesktopInventory inventory() const;

    bool operator==(const Display&) const = default;
};

} // namespace wynfold
