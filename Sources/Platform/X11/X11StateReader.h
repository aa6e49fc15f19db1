// Reads one X11DesktopState from the server in two batches, the root window's facts and then
// every monitor's, window's and process's facts: every request of a batch is sent before the
// first reply of that batch is read. It never writes.
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"

namespace wynfold::platform::x11 {

class X11StateReader {
public:
    explicit X11StateReader(const X11Connection& connection)
        : connection_(connection) {}

    X11DesktopState read() const;
    // The window manager alone, absent when no EWMH window manager answers.
    std::optional<X11WindowManager> readWindowManager() const;
    // One client window, absent unless the window manager manages it (_NET_CLIENT_LIST).
    std::optional<X11ClientWindow> readWindow(std::uint32_t id) const;

private:
    const X11Connection& connection_;
};

} // namespace wynfold::platform::x11
