// Tells the engine's waits when the X server tells of a change on the desktop: the event loop
// watches the backend's connection and hands what came in to its state, so that a wait for a
// window to arrive ends when it arrives rather than at its next poll. The backend tells its
// screen observers of the screen changes among the events it takes. The watch starts with the
// backend, before any engine: the engine is named to it once there is one.
#pragma once

#include <QSocketNotifier>
#include <memory>

namespace wynfold {

class ChangeNotifier;

namespace platform::x11 {
class X11Desktop;
}

class X11ChangeWatch {
public:
    // Watches while it lives; the desktop must outlive it.
    explicit X11ChangeWatch(platform::x11::X11Desktop& desktop);
    X11ChangeWatch(const X11ChangeWatch&) = delete;
    X11ChangeWatch& operator=(const X11ChangeWatch&) = delete;

    // The engine whose waits hear of the changes from now on; none at first.
    void tell(std::weak_ptr<ChangeNotifier> changes) { changes_ = std::move(changes); }

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::weak_ptr<ChangeNotifier> changes_;
};

} // namespace wynfold
