// The X11 display the application runs on, for what Qt has no words for: the writer for the
// app's own windows on its connection, and whether a compositor runs. Off X11 (the offscreen
// platform of tests) there is no connection, no writer and no compositor.
#pragma once

#include "Platform/X11/X11AppWindowWriter.h"

#include <optional>

namespace wynfold::ui {

// What the app asks of the window manager about its own windows, on the application's
// connection; absent off X11.
std::optional<platform::x11::X11AppWindowWriter> appWindowWriter();

// Whether the application's connection to the X server broke (the server ended); false off X11.
bool displayConnectionBroken();

// Whether a compositing manager owns the display's _NET_WM_CM_Sn selection, so that a
// translucent window shows what lies below it.
bool compositorRunning();

} // namespace wynfold::ui
