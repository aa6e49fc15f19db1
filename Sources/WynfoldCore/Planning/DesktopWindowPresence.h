// What is known about one window found on a Desktop, as the occupancy rule reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <set>

namespace wynfold {

struct DesktopWindowPresence {
    std::uint32_t id = 0; // window number
    // Every Desktop the window is on; absent when the window server did not say.
    std::optional<std::set<std::uint64_t>> spaces;
    // The wallpaper, the window manager and its app, the window server or a layer below normal
    // windows: never the user's.
    bool isSystemSurface = false;
    // One of this app's own overlay windows, which never counts either.
    bool isPresentationSurface = false;
};

} // namespace wynfold
