/*
 * Looks up a window or monitor by its number in a linear search, returning null when none matches;
 * the pointer leads into the state's own vector and is valid only while that stays unchanged.
 */
#include "Platform/X11/X11DesktopState.h"

namespace wynfold::platform::x11 {

const X11ClientWindow* X11DesktopState::window(std::uint32_t id) const {
    for (const auto& candidate : windows)
        if (candidate.id == id)
            return &candidate;
    return nullptr;
}

const X11Monitor* X11DesktopState::monitor(std::uint32_t screenNumber) const {
    for (const auto& candidate : monitors)
        if (candidate.screenNumber == screenNumber)
            return &candidate;
    return nullptr;
}

} // namespace wynfold::platform::x11
