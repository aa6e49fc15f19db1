// Tells when the X server's screens change: a connection of its own that asks RandR for screen,
// CRTC and output changes, so that the app can refresh its picture of the screens.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace wynfold::platform::x11 {

class X11ScreenChangeWatcher {
public:
    // Nothing when the server cannot be reached or has no RandR.
    static std::unique_ptr<X11ScreenChangeWatcher> open(const std::string& displayName);
    ~X11ScreenChangeWatcher();
    X11ScreenChangeWatcher(const X11ScreenChangeWatcher&) = delete;
    X11ScreenChangeWatcher& operator=(const X11ScreenChangeWatcher&) = delete;

    // Readable when events wait; the app's event loop watches it.
    int fileDescriptor() const;
    // Reads every waiting event without blocking; true when any told of a screen change.
    bool drainChanges();

private:
    X11ScreenChangeWatcher(xcb_connection_t* connection, std::uint8_t eventBase);

    xcb_connection_t* connection_;
    std::uint8_t eventBase_;
};

} // namespace wynfold::platform::x11
