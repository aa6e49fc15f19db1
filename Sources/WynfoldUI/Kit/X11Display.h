// The X11 display the application runs on, for what Qt has no words for: the writer for the
// app's own windows on its connection, and whether a compositor runs. Off X11 (the offscreen
// platform of tests) there is no connection, no writer and no compositor.
#pragma once

#include "Platform/X11/X11AppWindowWriter.h"

#include <QColor>
#include <QRect>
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

// The work area of the Desktop shown (_NET_WORKAREA), where panels that reserve their strips leave
// room for windows, in root coordinates; absent off X11 or where the window manager names none.
std::optional<QRect> workArea();

// The colour the tray asks symbolic icons to take (the foreground of its _NET_SYSTEM_TRAY_COLORS),
// when a tray runs and names one.
std::optional<QColor> trayForegroundColor();

} // namespace wynfold::ui
