// The X11 backend's window list: the client windows front to back, as the state cache keeps
// them, each with its owner's name from the running apps, and a window's own icon.
#pragma once

#include "Platform/WindowList/WindowList.h"
#include "Platform/X11/X11DesktopCore.h"
#include "Platform/X11/X11RunningApps.h"

namespace wynfold::platform::x11 {

class X11WindowList final : public WindowList {
public:
    X11WindowList(X11DesktopCore& core, X11RunningApps& apps)
        : core_(core)
        , apps_(apps) {}

    std::optional<std::vector<WindowListEntry>>
    copyWindowList(WindowListQuery query, std::uint32_t referenceWindow) override;
    // _NET_WM_ICON (X11WindowIcon).
    std::optional<WindowIconImage> copyWindowIcon(std::uint32_t window, int preferredSize) override;

private:
    X11DesktopCore& core_;
    X11RunningApps& apps_;
};

} // namespace wynfold::platform::x11
