/*
 * Sends requests and leaves the waiting to whoever takes the replies, so that many can be under
 * way at once. requestProperties covers a table of properties for one window. requestOwner asks
 * XRes for the owning process, and pidOf later combines that answer with the window's own
 * property.
 */
#include "Platform/X11/X11Requests.h"

#include <algorithm>

namespace wynfold::platform::x11 {
namespace {

std::optional<std::int32_t> ownerPID(std::optional<PendingClientIDs>& pending) {
    if (!pending)
        return std::nullopt;
    auto reply = pending->take();
    if (!reply)
        return std::nullopt;
    // One answer can hold several ids, so the loop looks for one marked as a process id, and
    // checks that it has a value before reading it.
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem;
         xcb_res_client_id_value_next(&ids))
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) &&
            xcb_res_client_id_value_value_length(ids.data) >= 1)
            return static_cast<std::int32_t>(*xcb_res_client_id_value_value(ids.data));
    return std::nullopt;
}

} // namespace

std::vector<PendingProperty> requestProperties(const X11Connection& connection,
                                               std::uint32_t window,
                                               const std::vector<X11PropertyRequest>& table) {
    std::vector<PendingProperty> pending;
    pending.reserve(table.size());
    // The replies have no atom beside them here; a caller matches them to the table by position.
    for (const auto& request : table)
        pending.push_back(connection.property(window, request.atom, request.size));
    return pending;
}

bool isAmong(const std::vector<X11PropertyRequest>& table, xcb_atom_t atom) {
    return std::ranges::find(table, atom, &X11PropertyRequest::atom) != table.end();
}

std::optional<PendingClientIDs> requestOwner(const X11Connection& connection,
                                             std::uint32_t window) {
    // Without the extension nothing is sent, and pidOf falls back on the property.
    if (!connection.extensions().clientIDs)
        return std::nullopt;
    xcb_res_client_id_spec_t clientID{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    return PendingClientIDs(connection.get(),
                            xcb_res_query_client_ids(connection.get(), 1, &clientID));
}

std::optional<std::int32_t> pidOf(std::optional<PendingClientIDs>& owner,
                                  const xcb_get_property_reply_t* netPID) {
    if (auto pid = ownerPID(owner))
        return pid;
    // Zero is not taken as a process; a missing or unusable property is absent already from
    // cardinal.
    if (auto pid = cardinal(netPID); pid && *pid > 0)
        return static_cast<std::int32_t>(*pid);
    return std::nullopt;
}

} // namespace wynfold::platform::x11
