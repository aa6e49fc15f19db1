// What the overlay panels tell an X11 window manager beyond Qt's own window flags. Off X11 (the
// offscreen platform of tests) it does nothing.
#pragma once

class QWidget;

namespace wynfold::ui {

// Puts the not yet mapped top-level `window` on every workspace and out of taskbars and pagers:
// _NET_WM_DESKTOP 0xFFFFFFFF, and _NET_WM_STATE sticky, skip-taskbar and skip-pager, which Qt
// keeps when it adds its own states at mapping.
void markOnEveryWorkspace(QWidget& window);

} // namespace wynfold::ui
