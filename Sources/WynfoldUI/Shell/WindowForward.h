// Brings the main window to the user when a later start of Wynfold asks for it. On X11 that takes
// more than Qt's own activation, which a window manager may refuse for a window on another
// workspace or take for focus stealing: as a pager does, the window manager is asked to switch
// to the workspace that holds the window and to activate it there, the window staying where it
// is, and it counts as brought forward only once the window manager has made it the active
// window on the workspace shown.
#pragma once

#include <chrono>
#include <functional>

class QWidget;

namespace wynfold::ui {

struct WindowForward {
    // How long the window manager has to make the window active.
    static constexpr std::chrono::milliseconds patience{4000};

    // Shows `window` (a minimised one too) and brings it to the user; `done` gets, once and on
    // the event loop, whether the user now sees it as the active window. Off X11 Qt's own
    // activation stands, and is taken as done.
    static void bring(QWidget& window, std::function<void(bool shown)> done);
};

} // namespace wynfold::ui
