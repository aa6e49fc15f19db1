#include "WynfoldUI/Kit/X11Display.h"

#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace wynfold::ui {
namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

// The atoms of `names`, asked for together; XCB_ATOM_NONE for any the server did not answer.
std::vector<xcb_atom_t> x11Atoms(xcb_connection_t* connection,
                                 const std::vector<std::string>& names) {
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

// The application's X connection; null off X11.
xcb_connection_t* x11Connection() {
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
    return connection && xcb_connection_has_error(connection) != 0;
}

bool compositorRunning() {
    auto* connection = x11Connection();
    if (!connection)
        return false;
    std::vector<std::string> selections;
    const auto setup = xcb_get_setup(connection);
    for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens))
        selections.push_back("_NET_WM_CM_S" + std::to_string(selections.size()));
    std::vector<xcb_get_selection_owner_cookie_t> cookies;
    for (const auto selection : x11Atoms(connection, selections))
        cookies.push_back(xcb_get_selection_owner(connection, selection));
    bool owned = false;
    for (const auto cookie : cookies) {
        std::unique_ptr<xcb_get_selection_owner_reply_t, FreeReply> reply(
            xcb_get_selection_owner_reply(connection, cookie, nullptr));
        owned = owned || (reply && reply->owner != XCB_WINDOW_NONE);
    }
    return owned;
}

} // namespace wynfold::ui
