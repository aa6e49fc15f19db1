// What a node handed out as an element of the simulated desktop names: an app, a window or a part
// of the workspace overview.
#pragma once

#include <compare>
#include <cstdint>

namespace wynfold::platform::simulated {

struct MissionControlPart {
    enum class Kind { root, display, spaces, list, addButton, spaceButton };
    Kind kind = Kind::root;
    std::uint32_t screenNumber = 0;
    std::uint64_t spaceID = 0;
    auto operator<=>(const MissionControlPart&) const = default;
};

struct ElementTarget {
    enum class Kind { application, window, missionControl };
    Kind kind = Kind::application;
    std::int32_t pid = 0;
    std::uint32_t window = 0;
    MissionControlPart part;
};

} // namespace wynfold::platform::simulated
