/*
 * Answers from a remembered reply whether the running window manager can serve the backend. The
 * manager's check window is compared with the one the reply was for, and a match returns the
 * stored answer. On a mismatch the root's _NET_SUPPORTED list is read, and every needed atom must
 * appear in it.
 */
#include "Platform/X11/X11WindowAccess.h"

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11PropertyValues.h"

#include <algorithm>

namespace wynfold::platform::x11 {

std::vector<xcb_atom_t> neededWindowManagerAtoms(const xcb_ewmh_connection_t& ewmh) {
    return {ewmh._NET_CLIENT_LIST,  ewmh._NET_NUMBER_OF_DESKTOPS, ewmh._NET_CURRENT_DESKTOP,
            ewmh._NET_WM_DESKTOP,   ewmh._NET_MOVERESIZE_WINDOW,  ewmh._NET_WM_STATE,
            ewmh._NET_FRAME_EXTENTS};
}

bool supportsAll(const std::vector<std::uint32_t>& supported,
                 const std::vector<xcb_atom_t>& needed) {
    return std::ranges::all_of(needed, [&](xcb_atom_t atom) {
        return std::ranges::find(supported, atom) != supported.end();
    });
}

bool X11WindowAccess::isGranted(const X11Connection& connection,
                                const std::optional<X11WindowManager>& manager) {
    if (!manager) {
        // Forgetting the check window makes the next manager be asked afresh, even if its check
        // window has the same id.
        askedManager_.reset();
        return false;
    }
    if (askedManager_ == manager->checkWindow)
        return granted_;
    auto pending = connection.property(connection.root(), connection.ewmh()._NET_SUPPORTED,
                                       PropertySize::supportedAtoms);
    auto reply = pending.take();
    // A reply that failed or was cut short is asked again next time rather than remembered.
    if (!reply)
        return false;
    granted_ = supportsAll(cardinals(reply.get()), neededWindowManagerAtoms(connection.ewmh()));
    askedManager_ = manager->checkWindow;
    return granted_;
}

} // namespace wynfold::platform::x11
