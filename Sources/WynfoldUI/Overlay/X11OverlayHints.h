// What the overlay panels tell an X11 window manager beyond Qt's own window flags, and whether a
// compositor runs. Off X11 (the offscreen platform of tests) each does nothing.
#pragma once

class QWidget;

namespace wynfold::ui {

// Whether a compositing manager owns the display's _NET_WM_CM_Sn selection, so that a
// translucent window shows what lies below it.
bool compositorRunning();

// Puts the not yet mapped top-level `window` on every workspace and out of taskbars and pagers:
// _NET_WM_DESKTOP 0xFFFFFFFF, and _NET_WM_STATE sticky, skip-taskbar and skip-pager, which Qt
// keeps when it adds its own states at mapping.
void markOnEveryWorkspace(QWidget& window);

} // namespace wynfold::ui
