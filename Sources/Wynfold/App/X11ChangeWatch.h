// Wakes the engine's waits when the X server tells of a change on the desktop: the event loop
// watches the backend's connection and hands what came in to its state, so that a wait for a
// window to arrive ends when it arrives rather than at its next poll. The backend tells its
// screen observers of the screen changes among the events it takes.
#pragma once

#include <QSocketNotifier>
#include <memory>

namespace wynfold {

namespace platform::x11 {
class X11Desktop;
}

class X11ChangeWatch {
public:
    // Watches while it lives; the desktop must outlive it.
    explicit X11ChangeWatch(platform::x11::X11Desktop& desktop);

private:
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace wynfold
