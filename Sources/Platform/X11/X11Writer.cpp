#include "Platform/X11/X11Writer.h"

#include <algorithm>
#include <cmath>
#include <xcb/xcb_icccm.h>

namespace wynfold::platform::x11 {
namespace {

// Requests come from a tool acting for the user, which EWMH calls a pager.
constexpr auto fromUser = XCB_EWMH_CLIENT_SOURCE_TYPE_OTHER;

std::uint32_t pixels(double value) {
    return static_cast<std::uint32_t>(std::max<long>(1, std::lround(value)));
}

} // namespace

void X11Writer::send(const X11ClientWindow& window) {
    xcb_flush(connection_.get());
    cache_.windowWritten(window.id);
}

void X11Writer::sendAboutRoot() {
    xcb_flush(connection_.get());
    cache_.rootWritten();
}

void X11Writer::leaveMaximized(const X11ClientWindow& window) {
    if (!window.isMaximized)
        return;
    auto& ewmh = connection_.ewmh();
    xcb_ewmh_request_change_wm_state(&ewmh, connection_.screenNumber(), window.id,
                                     XCB_EWMH_WM_STATE_REMOVE, ewmh._NET_WM_STATE_MAXIMIZED_VERT,
                                     ewmh._NET_WM_STATE_MAXIMIZED_HORZ, fromUser);
}

void X11Writer::moveResize(const X11ClientWindow& window, std::uint32_t flags, Point origin,
                           Size client, NextReading next) {
    leaveMaximized(window);
    // North-west gravity places the outer frame's corner where the client would be: the frame
    // lands exactly at the requested point, whatever the decorations.
    const auto request = xcb_ewmh_request_moveresize_window(
        &connection_.ewmh(), connection_.screenNumber(), window.id, XCB_GRAVITY_NORTH_WEST,
        fromUser, static_cast<xcb_ewmh_moveresize_window_opt_flags_t>(flags),
        static_cast<std::uint32_t>(std::lround(origin.x)),
        static_cast<std::uint32_t>(std::lround(origin.y)), pixels(client.width),
        pixels(client.height));
    xcb_flush(connection_.get());
    // A frame asked for as it stands may go unanswered by a manager that skips ICCCM's reply.
    if (next == NextReading::awaitsAnswer || window.isMaximized)
        cache_.awaitAnswer(window.id, X11StateCache::Answer::frame, request.sequence);
    else
        cache_.windowWritten(window.id);
}

void X11Writer::moveFrame(const X11ClientWindow& window, Point origin) {
    const bool moves = std::lround(origin.x) != std::lround(window.frame.minX()) ||
                       std::lround(origin.y) != std::lround(window.frame.minY());
    moveResize(window, XCB_EWMH_MOVERESIZE_WINDOW_X | XCB_EWMH_MOVERESIZE_WINDOW_Y, origin, {},
               moves ? NextReading::awaitsAnswer : NextReading::atOnce);
}

void X11Writer::resizeFrame(const X11ClientWindow& window, Size size) {
    const Size client{size.width - window.extentLeft - window.extentRight,
                      size.height - window.extentTop - window.extentBottom};
    moveResize(window, XCB_EWMH_MOVERESIZE_WINDOW_WIDTH | XCB_EWMH_MOVERESIZE_WINDOW_HEIGHT, {},
               client, NextReading::atOnce);
}

void X11Writer::moveToWorkspace(const X11ClientWindow& window, std::uint32_t workspace) {
    const auto request = xcb_ewmh_request_change_wm_desktop(
        &connection_.ewmh(), connection_.screenNumber(), window.id, workspace, fromUser);
    xcb_flush(connection_.get());
    // A window already there gets no answer, and the wait for one would be for nothing.
    if (window.workspace == workspace)
        cache_.windowWritten(window.id);
    else
        cache_.awaitAnswer(window.id, X11StateCache::Answer::workspace, request.sequence);
}

void X11Writer::minimize(const X11ClientWindow& window) {
    // ICCCM's request to iconify, which every window manager honours for a window it shows; a
    // window on a workspace not showing already counts as iconic to ICCCM, so the hidden state
    // is asked for as well.
    const std::uint32_t data[] = {XCB_ICCCM_WM_STATE_ICONIC};
    xcb_ewmh_send_client_message(connection_.get(), window.id, connection_.root(),
                                 connection_.atoms().changeState, sizeof data, data);
    auto& ewmh = connection_.ewmh();
    xcb_ewmh_request_change_wm_state(&ewmh, connection_.screenNumber(), window.id,
                                     XCB_EWMH_WM_STATE_ADD, ewmh._NET_WM_STATE_HIDDEN,
                                     XCB_ATOM_NONE, fromUser);
    send(window);
}

void X11Writer::unminimize(const X11ClientWindow& window) {
    // Removing the hidden state restores the window where it is, without switching workspaces
    // as activating it would.
    auto& ewmh = connection_.ewmh();
    xcb_ewmh_request_change_wm_state(&ewmh, connection_.screenNumber(), window.id,
                                     XCB_EWMH_WM_STATE_REMOVE, ewmh._NET_WM_STATE_HIDDEN,
                                     XCB_ATOM_NONE, fromUser);
    send(window);
}

void X11Writer::raise(const X11ClientWindow& window) {
    xcb_ewmh_request_restack_window(&connection_.ewmh(), connection_.screenNumber(), window.id,
                                    XCB_NONE, XCB_STACK_MODE_ABOVE);
    send(window);
}

void X11Writer::activate(const X11ClientWindow& window) {
    xcb_ewmh_request_change_active_window(&connection_.ewmh(), connection_.screenNumber(),
                                          window.id, fromUser, XCB_CURRENT_TIME, XCB_NONE);
    send(window);
}

void X11Writer::showWorkspace(std::uint32_t workspace) {
    xcb_ewmh_request_change_current_desktop(&connection_.ewmh(), connection_.screenNumber(),
                                            workspace, XCB_CURRENT_TIME);
    sendAboutRoot();
}

void X11Writer::setWorkspaceCount(std::uint32_t count) {
    // EWMH sends this message about the root window; window managers ignore it about none,
    // which is what xcb-ewmh's own helper sends.
    const std::uint32_t data[] = {count};
    xcb_ewmh_send_client_message(connection_.get(), connection_.root(), connection_.root(),
                                 connection_.ewmh()._NET_NUMBER_OF_DESKTOPS, sizeof data, data);
    sendAboutRoot();
}

void X11Writer::storeRecord(const std::string& encoded) {
    xcb_change_property(connection_.get(), XCB_PROP_MODE_REPLACE, connection_.root(),
                        connection_.atoms().desktopRecord, connection_.ewmh().UTF8_STRING, 8,
                        static_cast<std::uint32_t>(encoded.size()), encoded.data());
    sendAboutRoot();
}

} // namespace wynfold::platform::x11
