#include "WynfoldUI/Overlay/X11OverlayHints.h"

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace wynfold::ui {
namespace {

xcb_connection_t* x11Connection() {
    const auto* x11 =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The atoms of `names`, asked for together; XCB_ATOM_NONE for any the server did not answer.
std::vector<xcb_atom_t> atoms(xcb_connection_t* connection, const std::vector<std::string>& names) {
    std::vector<xcb_intern_atom_cookie_t> cookies;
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

} // namespace

bool compositorRunning() {
    auto* connection = x11Connection();
    if (!connection)
        return false;
    std::vector<std::string> selections;
    const auto setup = xcb_get_setup(connection);
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        selections.push_back("_NET_WM_CM_S" + std::to_string(selections.size()));
    std::vector<xcb_get_selection_owner_cookie_t> cookies;
    for (const auto selection : atoms(connection, selections))
        cookies.push_back(xcb_get_selection_owner(connection, selection));
    bool owned = false;
    for (const auto cookie : cookies) {
        std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> reply(
            xcb_get_selection_owner_reply(connection, cookie, nullptr));
        owned = owned || (reply && reply->owner != XCB_WINDOW_NONE);
    }
    return owned;
}

void markOnEveryWorkspace(QWidget& window) {
    auto* connection = x11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto found =
        atoms(connection, {"_NET_WM_DESKTOP", "_NET_WM_STATE", "_NET_WM_STATE_STICKY",
                           "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"});
    const std::uint32_t everyDesktop = 0xFFFFFFFF;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, found[0], XCB_ATOM_CARDINAL, 32, 1,
                        &everyDesktop);
    const std::array<xcb_atom_t, 3> states{found[2], found[3], found[4]};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, found[1], XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(states.size()), states.data());
    xcb_flush(connection);
}

} // namespace wynfold::ui
