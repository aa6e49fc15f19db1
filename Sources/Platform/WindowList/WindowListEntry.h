// One entry of the window server's window list. A key the server did not give, or gave with a
// value of another kind, is absent.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold::platform {

struct WindowListEntry {
    std::optional<std::int64_t> layer;    // 0 for ordinary app windows
    std::optional<std::uint32_t> number;  // the window number
    std::optional<std::int32_t> ownerPID; // the owning process
    std::optional<std::string> ownerName; // the owning app's name
    std::optional<Rect> bounds;           // points, global top-left coordinates, outer frame
    std::optional<bool> isOnScreen;       // shown on a screen right now
    std::optional<std::string> title;     // the window's name, when the server shares it

    bool operator==(const WindowListEntry&) const = default;
};

} // namespace wynfold::platform
