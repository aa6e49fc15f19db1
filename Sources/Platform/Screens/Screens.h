// Connected screens and the displays behind them.
#pragma once

#include "Platform/Screens/PlatformScreen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform {

class Screens {
public:
    virtual ~Screens() = default;

    // Connected screens, the primary one first.
    virtual std::vector<PlatformScreen> connectedScreens() = 0;
    // The display's UUID in upper-case 8-4-4-4-12 form, absent when the display has none.
    virtual std::optional<std::string> displayUUID(std::uint32_t screenNumber) = 0;
    // The display's bounds as the window server knows them.
    virtual std::optional<Rect> displayBounds(std::uint32_t screenNumber) = 0;
    virtual bool displayIsBuiltIn(std::uint32_t screenNumber) = 0;
    // Whether every screen has its own Desktops.
    virtual bool screensHaveSeparateSpaces() = 0;
};

} // namespace wynfold::platform
