// What the app itself asks of the window manager about its own top-level windows (the main
// window, the overlay's panels), beside X11Writer, which writes for the backend about other
// apps' windows. It works on the connection that made those windows (the one Qt opened): a hint
// for a window not yet mapped must reach the server before the request that maps it, which a
// second connection would not promise.
#pragma once

#include <cstdint>
#include <xcb/xcb.h>

namespace wynfold::platform::x11 {

class X11AppWindowWriter {
public:
    // Names the atoms it writes with, in one batch; `connection` must outlive the writer.
    explicit X11AppWindowWriter(xcb_connection_t* connection);

    // Puts the not yet mapped top-level `window` on every workspace and out of taskbars and
    // pagers: _NET_WM_DESKTOP 0xFFFFFFFF, and _NET_WM_STATE sticky, skip-taskbar and skip-pager,
    // which Qt keeps when it adds its own states at mapping.
    void markOnEveryWorkspace(std::uint32_t window) const;

    // Asks the window manager, as a pager asks for the user, to switch to the workspace that
    // holds `window` (unless it is on every workspace) and to activate it there.
    void showOnItsWorkspace(std::uint32_t window) const;

    // Whether the window manager shows `window` as the active window on the workspace the user
    // is on: how a caller of showOnItsWorkspace tells that it was carried out.
    bool isActiveOnCurrentWorkspace(std::uint32_t window) const;

private:
    xcb_window_t root() const;
    xcb_get_property_cookie_t askForCardinal(xcb_window_t window, xcb_atom_t property) const;
    void sendToRoot(xcb_window_t window, xcb_atom_t type, const std::uint32_t (&data)[5]) const;

    xcb_connection_t* connection_;
    struct Atoms {
        xcb_atom_t currentDesktop, windowDesktop, activeWindow, state, sticky, skipTaskbar,
            skipPager;
    } atoms_;
};

} // namespace wynfold::platform::x11
