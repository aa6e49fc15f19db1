// The requests both readers of the server send: a table of properties asked for at once, and
// the process that owns a window (XRes, else _NET_WM_PID).
#pragma once

#include "Platform/X11/X11Connection.h"

#include <cstdint>
#include <optional>
#include <vector>
#include <xcb/res.h>

namespace wynfold::platform::x11 {

// One property a reader asks for, and how much of it.
struct X11PropertyRequest {
    xcb_atom_t atom = XCB_ATOM_NONE;
    PropertySize size = PropertySize::values;
};

// Each asked for with its size, in the order of the table.
std::vector<PendingProperty> requestProperties(const X11Connection& connection,
                                               std::uint32_t window,
                                               const std::vector<X11PropertyRequest>& table);
bool isAmong(const std::vector<X11PropertyRequest>& table, xcb_atom_t atom);

using PendingClientIDs =
    PendingReply<xcb_res_query_client_ids_reply_t, xcb_res_query_client_ids_cookie_t,
                 xcb_res_query_client_ids_reply>;

// The server's own answer to which process owns the window, where it has XRes.
std::optional<PendingClientIDs> requestOwner(const X11Connection& connection, std::uint32_t window);
// The owner XRes named, else the window's _NET_WM_PID.
std::optional<std::int32_t> pidOf(std::optional<PendingClientIDs>& owner,
                                  const xcb_get_property_reply_t* netPID);

} // namespace wynfold::platform::x11
