/*
 * Talks to the window manager about the app's own windows over a connection it borrows and does
 * not close. The constructor resolves the atoms that the other methods depend on. Marking a window
 * writes its properties directly, while showing one sends client messages to the root window.
 * Methods that read properties send all their requests before waiting for a reply, which saves
 * round trips. Showing does not wait for the result, so a caller finds it out by asking afterwards
 * whether the window is active.
 */
#include "Platform/X11/X11AppWindowWriter.h"

#include "Platform/X11/X11Connection.h"

#include <array>
#include <optional>
#include <string_view>

namespace wynfold::platform::x11 {
namespace {

constexpr std::uint32_t everyWorkspace = 0xFFFFFFFF;
// EWMH's source indication of a pager: the request stands for the user's own choice.
constexpr std::uint32_t fromPager = 2;

// The first 32-bit value of a property, absent when there is none.
std::optional<std::uint32_t> cardinalOf(xcb_connection_t* connection,
                                        xcb_get_property_cookie_t cookie) {
    const XCBPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, cookie, nullptr));
    // A property that does not exist comes back with format 0 and fails this test, as does an
    // empty one. The length is in bytes, so 4 is one whole 32-bit value.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
}

} // namespace

X11AppWindowWriter::X11AppWindowWriter(xcb_connection_t* connection)
    : connection_(connection) {
    // The order must match the fields of Atoms, because the replies are assigned to them by
    // position.
    constexpr std::array<std::string_view, 7> names{
        "_NET_CURRENT_DESKTOP",    "_NET_WM_DESKTOP",      "_NET_ACTIVE_WINDOW",
        "_NET_WM_STATE",           "_NET_WM_STATE_STICKY", "_NET_WM_STATE_SKIP_TASKBAR",
        "_NET_WM_STATE_SKIP_PAGER"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t index = 0; index < names.size(); ++index)
        cookies[index] = xcb_intern_atom(
            connection, 0, static_cast<std::uint16_t>(names[index].size()), names[index].data());
    std::array<xcb_atom_t, names.size()> found{};
    // Waiting starts only after all seven requests are out, so the batch costs about one round
    // trip. A failed request leaves XCB_ATOM_NONE in its place.
    for (std::size_t index = 0; index < names.size(); ++index) {
        const XCBPointer<xcb_intern_atom_reply_t> reply(
            xcb_intern_atom_reply(connection, cookies[index], nullptr));
        found[index] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    atoms_ = {found[0], found[1], found[2], found[3], found[4], found[5], found[6]};
}

// Takes the root of the first screen from the setup data that the connection already holds,
// without asking the server.
xcb_window_t X11AppWindowWriter::root() const {
    return xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
}

// Asks for the first 32-bit value of a property; read it with cardinalOf.
xcb_get_property_cookie_t X11AppWindowWriter::askForCardinal(xcb_window_t window,
                                                             xcb_atom_t property) const {
    // Any type is accepted, because _NET_ACTIVE_WINDOW holds a window id while the desktop
    // properties hold cardinals. The final 1 limits the read to one 32-bit unit.
    return xcb_get_property(connection_, 0, window, property, XCB_ATOM_ANY, 0, 1);
}

// `window` is the subject of the message, not its destination: the event goes to the root with the
// substructure masks, which is how a window manager receives EWMH requests.
void X11AppWindowWriter::sendToRoot(xcb_window_t window, xcb_atom_t type,
                                    const std::uint32_t (&data)[5]) const {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    for (std::size_t index = 0; index < 5; ++index)
        message.data.data32[index] = data[index];
    xcb_send_event(connection_, 0, root(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
}

// Writing the properties directly suits a window that is not mapped yet; for a mapped one EWMH
// expects client messages instead. Replace mode discards any states set on the window earlier.
void X11AppWindowWriter::markOnEveryWorkspace(std::uint32_t window) const {
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atoms_.windowDesktop,
                        XCB_ATOM_CARDINAL, 32, 1, &everyWorkspace);
    const std::array<xcb_atom_t, 3> states{atoms_.sticky, atoms_.skipTaskbar, atoms_.skipPager};
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, atoms_.state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection_);
}

void X11AppWindowWriter::showOnItsWorkspace(std::uint32_t window) const {
    const auto currentCookie = askForCardinal(root(), atoms_.currentDesktop);
    const auto desktopCookie = askForCardinal(window, atoms_.windowDesktop);
    const auto current = cardinalOf(connection_, currentCookie);
    const auto desktop = cardinalOf(connection_, desktopCookie);
    // With workspace 0 current and the window on 2, a switch to 2 is sent ahead of the activation.
    // If either number is unknown the switch is skipped, and the activation still goes out.
    if (current && desktop && desktop != current && desktop != everyWorkspace)
        sendToRoot(root(), atoms_.currentDesktop, {*desktop, XCB_CURRENT_TIME, 0, 0, 0});
    // No timestamp of a user action is at hand: the pager's source stands for one.
    sendToRoot(window, atoms_.activeWindow, {fromPager, XCB_CURRENT_TIME, 0, 0, 0});
    xcb_flush(connection_);
}

bool X11AppWindowWriter::isActiveOnCurrentWorkspace(std::uint32_t window) const {
    const auto currentCookie = askForCardinal(root(), atoms_.currentDesktop);
    const auto desktopCookie = askForCardinal(window, atoms_.windowDesktop);
    const auto activeCookie = askForCardinal(root(), atoms_.activeWindow);
    const auto current = cardinalOf(connection_, currentCookie);
    const auto desktop = cardinalOf(connection_, desktopCookie);
    const auto active = cardinalOf(connection_, activeCookie);
    // An unknown workspace number counts as current, so the answer then rests on the active window
    // alone. An absent active window never equals `window` and gives false.
    const bool onCurrent = !current || !desktop || desktop == current || desktop == everyWorkspace;
    return onCurrent && active == window;
}

} // namespace wynfold::platform::x11
