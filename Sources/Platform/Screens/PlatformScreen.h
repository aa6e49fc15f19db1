// A connected screen as the platform lists it.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold::platform {

struct PlatformScreen {
    std::optional<std::uint32_t> screenNumber; // the number that names the display everywhere else
    std::string name;                          // the screen's localized name
    Rect frame;                                // points, global top-left coordinates
    Rect usableFrame; // points, global top-left coordinates, without panels, docks and struts

    bool operator==(const PlatformScreen&) const = default;
};

} // namespace wynfold::platform
