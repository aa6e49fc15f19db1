// Reads one X11DesktopState from the server in three batches, the root window's facts, then
// every monitor's and the window manager's, then every window's: every request of a batch is
// sent before the first reply of that batch is read. It changes nothing on the server but the
// events it is told of: each window it reads for the first time reports its property and frame
// changes to this connection from then on (X11StateCache keeps the state current with them).
//
// The properties it asks for are listed once, here, and the cache asks the reader which changes
// matter rather than keeping a list of its own.
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"

#include <set>
#include <vector>

namespace wynfold::platform::x11 {

// One property the reader asks for, and how much of it.
struct X11PropertyRequest {
    xcb_atom_t atom = XCB_ATOM_NONE;
    PropertySize size = PropertySize::values;
};

// The root window's window list and workspaces, which change far more often than its monitors or
// its window manager.
struct X11RootLists {
    std::vector<std::uint32_t> windows; // _NET_CLIENT_LIST_STACKING, front to back
    std::uint32_t workspaceCount = 1;
    std::uint32_t currentWorkspace = 0;
    std::optional<X11DesktopRecord> record;
};

class X11StateReader {
public:
    explicit X11StateReader(const X11Connection& connection);

    X11DesktopState read() const;
    // `watched` holds the windows whose changes this connection is told of already; the windows
    // read are added to it.
    X11DesktopState read(std::set<std::uint32_t>& watched) const;
    // The root window's lists alone, in one round trip.
    X11RootLists readRootLists() const;
    // These windows again, in one batch, in the order given; a window that is gone is left out.
    std::vector<X11ClientWindow> readWindows(const std::vector<std::uint32_t>& ids, Size rootSize,
                                             std::set<std::uint32_t>& watched) const;

    // Whether a change of this root property changes what `readRootLists` reads.
    bool readsRootList(xcb_atom_t property) const;
    // Whether a change of this property of a client window changes what a reading says of it.
    bool readsWindowProperty(xcb_atom_t property) const;

private:
    const X11Connection& connection_;
    std::vector<X11PropertyRequest> rootLists_;
    std::vector<X11PropertyRequest> windowProperties_;
};

// The monitors' usable frames beside the struts of the state's windows.
void applyStruts(X11DesktopState& state);

} // namespace wynfold::platform::x11
