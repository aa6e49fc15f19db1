// A screen of the simulated desktop with its Desktops.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wynfold::platform::simulated {

struct SimulatedSpace {
    std::uint64_t id = 0;      // the managed Desktop id
    std::string uuid;          // the Desktop's UUID
    bool isFullscreen = false; // a fullscreen Desktop rather than a user Desktop
};

struct SimulatedDisplay {
    std::uint32_t screenNumber = 0;
    std::string uuid; // the display's UUID, upper case
    std::string name;
    Rect frame;       // points, global top-left coordinates
    Rect usableFrame; // points, global top-left coordinates
    bool isBuiltIn = false;
    bool isConnected = true;
    std::vector<SimulatedSpace> spaces; // the window server's order
    std::uint64_t currentSpace = 0;     // the Desktop the screen shows

    // Behaviours a test can script.
    bool isInDesktopLayout = true;   // the window server reports the screen's Desktop layout
    bool reportsCurrentSpace = true; // that layout names the Desktop the screen shows
};

} // namespace wynfold::platform::simulated
