#include "WynfoldUI/Overlay/X11OverlayHints.h"

#include "WynfoldUI/Kit/X11Display.h"

#include <QWidget>
#include <array>

namespace wynfold::ui {

void markOnEveryWorkspace(QWidget& window) {
    auto* connection = x11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto found =
        x11Atoms(connection, {"_NET_WM_DESKTOP", "_NET_WM_STATE", "_NET_WM_STATE_STICKY",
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
