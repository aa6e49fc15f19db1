// Reads one X11DesktopState from the server in three batches, the root window's facts, then
// every monitor's and the window manager's, then every window's (X11WindowReader): every request
// of a batch is sent before the first reply of that batch is read. It changes nothing on the
// server but the events it is told of.
//
// The properties it asks for are listed once, here and in X11WindowReader, and the cache asks the
// readers which changes matter rather than keeping a list of its own.
#pragma once

#include "Platform/X11/X11Connection.h"
#include "Platform/X11/X11DesktopState.h"
#include "Platform/X11/X11Requests.h"
#include "Platform/X11/X11WindowReader.h"

#include <optional>
#include <set>
#include <vector>
#include <xcb/randr.h>

namespace wynfold::platform::x11 {

// The root window's window list and workspaces, which change far more often than its monitors or
// its window manager.
struct X11RootLists {
    std::vector<std::uint32_t> windows; // _NET_CLIENT_LIST_STACKING, front to back
    std::uint32_t workspaceCount = 1;
    std::uint32_t currentWorkspace = 0;
    std::optional<X11DesktopRecord> record;
};

// What tells RandR's monitors apart from one reading to the next, in the server's order: no
// event tells of a monitor made or removed with `xrandr --setmonitor`, so they are compared.
struct X11MonitorLayout {
    struct Monitor {
        Rect frame; // pixels, root coordinates
        bool isPrimary = false;
        xcb_atom_t name = XCB_ATOM_NONE;
        xcb_randr_output_t output = XCB_NONE; // the first output, none for a monitor without one
        bool operator==(const Monitor&) const = default;
    };
    std::vector<Monitor> monitors; // empty without RandR's monitors
    bool operator==(const X11MonitorLayout&) const = default;
};

// The desktop without its windows, and the root's list of them.
struct X11RootReading {
    X11DesktopState state;
    std::vector<std::uint32_t> windows; // _NET_CLIENT_LIST_STACKING, front to back
    X11MonitorLayout monitorLayout;
};

class X11StateReader {
public:
    explicit X11StateReader(const X11Connection& connection);

    X11DesktopState read() const;
    // `watched` holds the windows whose changes this connection is told of already; the windows
    // read are added to it.
    X11DesktopState read(std::set<std::uint32_t>& watched) const;
    // The monitors, the window manager and the root's lists, in two round trips.
    X11RootReading readRoot() const;
    // The root window's lists alone, in one round trip.
    X11RootLists readRootLists() const;
    // RandR's monitors alone, in one round trip; absent when the server has no RandR monitors.
    std::optional<X11MonitorLayout> readMonitorLayout() const;
    // Whether a change of this root property changes what `readRootLists` reads.
    bool readsRootList(xcb_atom_t property) const;

    const X11WindowReader& windows() const { return windows_; }

private:
    const X11Connection& connection_;
    std::vector<X11PropertyRequest> rootLists_;
    X11WindowReader windows_;
};

// The monitors' usable frames beside the struts of the state's windows.
void applyStruts(X11DesktopState& state);

} // namespace wynfold::platform::x11
