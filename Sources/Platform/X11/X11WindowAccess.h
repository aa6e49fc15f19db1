// Window access on X11: the backend can read and move other programs' windows while an EWMH
// window manager answers and lists in _NET_SUPPORTED the hints the backend speaks to it. The
// answer is read once per window manager (its check window), so that asking costs nothing.
#pragma once

#include "Platform/X11/X11DesktopState.h"

#include <cstdint>
#include <optional>
#include <vector>
#include <xcb/xcb_ewmh.h>

namespace wynfold::platform::x11 {

class X11Connection;

// The hints a restore needs: the window list, workspaces, moves and sizes, states and frames.
std::vector<xcb_atom_t> neededWindowManagerAtoms(const xcb_ewmh_connection_t& ewmh);
// Whether `supported` holds every atom of `needed`.
bool supportsAll(const std::vector<std::uint32_t>& supported,
                 const std::vector<xcb_atom_t>& needed);

class X11WindowAccess {
public:
    // Granted while `manager` answers and supports what the backend needs. A new window manager
    // (another check window) is asked again.
    bool isGranted(const X11Connection& connection, const std::optional<X11WindowManager>& manager);

private:
    std::optional<std::uint32_t> askedManager_; // the check window the answer below is for
    bool granted_ = false;
};

} // namespace wynfold::platform::x11
