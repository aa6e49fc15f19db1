// The X11 display the application runs on, for what Qt has no words for: its connection, atoms by
// name, and whether a compositor runs. Off X11 (the offscreen platform of tests) there is no
// connection and no compositor.
#pragma once

#include <string>
#include <vector>
#include <xcb/xcb.h>

namespace wynfold::ui {

// The application's X connection; null off X11.
xcb_connection_t* x11Connection();

// The atoms of `names`, asked for together; XCB_ATOM_NONE for any the server did not answer.
std::vector<xcb_atom_t> x11Atoms(xcb_connection_t* connection,
                                 const std::vector<std::string>& names);

// Whether a compositing manager owns the display's _NET_WM_CM_Sn selection, so that a
// translucent window shows what lies below it.
bool compositorRunning();

} // namespace wynfold::ui
