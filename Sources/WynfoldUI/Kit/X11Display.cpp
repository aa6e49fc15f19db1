/*
 * Asks the X server about the compositor, the work area and the tray over the connection Qt
 * already holds. Without that connection each function answers false or nothing. Requests that
 * don't depend on each other are sent together and their replies collected afterwards, which saves
 * waits. The reply calls pass null for the error, so an X error arrives as a null reply and ends
 * like an absent answer. Nothing is cached: each call asks again.
 */
#include "WynfoldUI/Kit/X11Display.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace wynfold::ui {
namespace {

// XCB hands out replies allocated with malloc, so `unique_ptr` must release them with `free`
// rather than its default `delete`.
struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The atoms of `names`, asked for together; XCB_ATOM_NONE for any the server did not answer.
std::vector<xcb_atom_t> x11Atoms(xcb_connection_t* connection,
                                 const std::vector<std::string>& names) {
    // The result has the length and order of `names`, so callers may index it by the position of a
    // name.
    std::vector<xcb_intern_atom_cookie_t> cookies;
    // The 0 lets the server create a name it doesn't know yet, so an atom coming back says nothing
    // about whether anyone uses it.
    for (const auto& name : names)
        cookies.push_back(
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()));
    std::vector<xcb_atom_t> found;
    for (const auto cookie : cookies) {
        std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(
            xcb_intern_atom_reply(connection, cookie, nullptr));
        found.push_back(reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE});
    }
    return found;
}

// The application's X connection; null off X11.
xcb_connection_t* x11Connection() {
    // The connection belongs to Qt and must not be closed here. Before the application object
    // exists the result is null as well.
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

} // namespace

std::optional<platform::x11::X11AppWindowWriter> appWindowWriter() {
    auto* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    return platform::x11::X11AppWindowWriter(connection);
}

bool displayConnectionBroken() {
    auto* connection = x11Connection();
    // Reads the error state XCB keeps on the client side, so it needs no answer from a server that
    // may be gone.
    return connection && xcb_connection_has_error(connection) != 0;
}

bool compositorRunning() {
    auto* connection = x11Connection();
    if (!connection)
        return false;
    std::vector<std::string> selections;
    const auto setup = xcb_get_setup(connection);
    // The list's size before each push is the screen's number: two screens give _NET_WM_CM_S0 and
    // _NET_WM_CM_S1.
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        selections.push_back("_NET_WM_CM_S" + std::to_string(selections.size()));
    std::vector<xcb_get_selection_owner_cookie_t> cookies;
    for (const auto selection : x11Atoms(connection, selections))
        cookies.push_back(xcb_get_selection_owner(connection, selection));
    bool owned = false;
    // Runs to the end even once an owner is found, so that each reply is fetched and freed. One
    // owned selection is enough for true.
    for (const auto cookie : cookies) {
        std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> reply(
            xcb_get_selection_owner_reply(connection, cookie, nullptr));
        owned = owned || (reply && reply->owner != XCB_WINDOW_NONE);
    }
    return owned;
}

std::optional<QRect> workArea() {
    auto* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    const auto atoms = x11Atoms(connection, {"_NET_WORKAREA", "_NET_CURRENT_DESKTOP"});
    // Only the first atom is required; without the current Desktop's number the first area is
    // used.
    if (atoms[0] == XCB_ATOM_NONE)
        return std::nullopt;
    const auto root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // The length counts 32-bit units: 1024 values hold the areas of up to 256 Desktops.
    const auto areasCookie =
        xcb_get_property(connection, 0, root, atoms[0], XCB_ATOM_CARDINAL, 0, 1024);
    const auto currentCookie =
        xcb_get_property(connection, 0, root, atoms[1], XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> areas(
        xcb_get_property_reply(connection, areasCookie, nullptr));
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> current(
        xcb_get_property_reply(connection, currentCookie, nullptr));
    // A property that isn't set comes back with format 0 and stops here.
    if (!areas || areas->format != 32)
        return std::nullopt;
    // Four values (x, y, width, height) for each Desktop.
    const auto count = static_cast<std::size_t>(xcb_get_property_value_length(areas.get())) / 4;
    // Points into the reply that `areas` owns, so it is valid only as long as `areas` lives.
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(areas.get()));
    std::size_t desktop = 0;
    if (current && current->format == 32 && xcb_get_property_value_length(current.get()) >= 4)
        desktop = *static_cast<const std::uint32_t*>(xcb_get_property_value(current.get()));
    // With three Desktops `count` is 12: Desktop 2 needs 4 * 2 + 4 = 12 values and fits, Desktop 3
    // would need 16 and falls back to the first area.
    if (4 * desktop + 4 > count)
        desktop = 0;
    if (count < 4)
        return std::nullopt;
    const auto* area = values + 4 * desktop;
    return QRect(static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[2]),
                 static_cast<int>(area[3]));
}

std::optional<QColor> trayForegroundColor() {
    auto* connection = x11Connection();
    if (!connection)
        return std::nullopt;
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // A null name makes XCB read the DISPLAY variable; a result of 0 means it could not be parsed.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    const auto atoms = x11Atoms(
        connection, {"_NET_SYSTEM_TRAY_S" + std::to_string(screen), "_NET_SYSTEM_TRAY_COLORS"});
    if (atoms[0] == XCB_ATOM_NONE || atoms[1] == XCB_ATOM_NONE)
        return std::nullopt;
    // These two requests can't go out together, as the second is addressed to the window the first
    // one finds.
    std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> owner(xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, atoms[0]), nullptr));
    if (!owner || owner->owner == XCB_WINDOW_NONE)
        return std::nullopt;
    std::unique_ptr<xcb_get_property_reply_t, FreeReply> colors(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, owner->owner, atoms[1], XCB_ATOM_CARDINAL, 0, 12),
        nullptr));
    // Twelve 16-bit channels: foreground, error, warning and success, each red, green, blue.
    if (!colors || colors->format != 32 || xcb_get_property_value_length(colors.get()) < 48)
        return std::nullopt;
    // Each channel fills a 32-bit item though its range is 16 bits, hence the narrowing below;
    // only the foreground's three are used.
    const auto* channels = static_cast<const std::uint32_t*>(xcb_get_property_value(colors.get()));
    return QColor::fromRgba64(static_cast<quint16>(channels[0]), static_cast<quint16>(channels[1]),
                              static_cast<quint16>(channels[2]));
}

} // namespace wynfold::ui
