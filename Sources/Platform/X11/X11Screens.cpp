// The monitors as the backend's screens.
#include "Platform/X11/X11Screens.h"

#include <algorithm>

namespace wynfold::platform::x11 {

void X11Screens::tellChanges() {
    if (core_.cache().takeScreenChange())
        notifyScreenParametersChanged();
}

// With monitors A, B and C of which B is primary, the result is B, A, C.
std::vector<PlatformScreen> X11Screens::connectedScreens() {
    const auto current = core_.snapshot();
    std::vector<PlatformScreen> screens;
    for (const auto& monitor : current->state.monitors)
        screens.push_back({monitor.screenNumber, monitor.name, monitor.frame, monitor.usableFrame});
    // The primary monitor comes first, the others in the server's order.
    std::stable_partition(screens.begin(), screens.end(), [&](const PlatformScreen& screen) {
        // The pointer is used unchecked because each number came from this same snapshot; a newer
        // one might lack the monitor.
        return current->state.monitor(*screen.screenNumber)->isPrimary;
    });
    return screens;
}

// Nothing when no monitor has this number, as after one was unplugged.
std::optional<std::string> X11Screens::displayUUID(std::uint32_t screenNumber) {
    const auto current = core_.snapshot();
    if (const X11Monitor* monitor = current->state.monitor(screenNumber))
        return monitor->uuid;
    return std::nullopt;
}

std::optional<Rect> X11Screens::displayBounds(std::uint32_t screenNumber) {
    const auto current = core_.snapshot();
    // The monitor belongs to the snapshot, so the frame is copied out while `current` still holds
    // it.
    if (const X11Monitor* monitor = current->state.monitor(screenNumber))
        return monitor->frame;
    return std::nullopt;
}

bool X11Screens::displayIsBuiltIn(std::uint32_t screenNumber) {
    const auto current = core_.snapshot();
    const X11Monitor* monitor = current->state.monitor(screenNumber);
    // An unknown number counts as not built in, so callers cannot tell it from an external
    // monitor.
    return monitor && monitor->isBuiltIn;
}

} // namespace wynfold::platform::x11
