// Reads one X11DesktopState from the server in three batches, the root window's facts, then
// every monitor's and the window manager's, then every window's: every request of a batch is
// sent before the first reply of that batch is read. It changes nothing on the server but the
// events it is told of: each window it reads reports its property and frame changes to this
// connection from then on (X11StateCache keeps the state current with them).
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"

namespace wynfold::platform::x11 {

class X11StateReader {
public:
    explicit X11StateReader(const X11Connection& connection)
        : connection_(connection) {}

    X11DesktopState read() const;
    // These windows again, in one batch, in the order given; a window that is gone is left out.
    std::vector<X11ClientWindow> readWindows(const std::vector<std::uint32_t>& ids,
                                             Size rootSize) const;

private:
    const X11Connection& connection_;
};

// The monitors' usable frames beside the struts of the state's windows.
void applyStruts(X11DesktopState& state);

} // namespace wynfold::platform::x11
