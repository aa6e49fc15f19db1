// What the backend works out about a monitor from raw server data: its usable frame beside the
// docks' struts, its product name and UUID from the EDID, and whether it is a built-in panel.
#pragma once

#include "Platform/X11/X11DesktopState.h"
#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Geometry/Size.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold::platform::x11 {

// The monitor's frame without the edges that docks reserve on it. A strut counts for a monitor
// when its band meets the monitor; `root` is the size of the root window the struts refer to.
Rect usableFrame(const Rect& monitor, Size root, const std::vector<X11Strut>& struts);

// The display product name of an EDID block, absent when it has none.
std::optional<std::string> edidProductName(std::span<const std::uint8_t> edid);

// The UUID of a monitor: name-based on its EDID when it has one, else on its name.
std::string monitorUUID(std::span<const std::uint8_t> edid, std::string_view name);

// Whether the connector is a laptop's own panel: eDP, LVDS or DSI.
bool isBuiltInConnector(std::string_view connector);

} // namespace wynfold::platform::x11
