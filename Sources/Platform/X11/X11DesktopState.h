// One reading of the X desktop: monitors, EWMH workspaces, the window manager and its client
// windows, as the backend plans from it. Nothing here talks to the server.
//
//   X11DesktopState
//   ├── monitors           RandR monitors (Xinerama heads, or the root, when RandR has none)
//   ├── workspaces         _NET_NUMBER_OF_DESKTOPS, _NET_CURRENT_DESKTOP
//   ├── windowManager      the _NET_SUPPORTING_WM_CHECK window and the process behind it
//   └── windows            _NET_CLIENT_LIST_STACKING, front to back
#pragma once

#include "Platform/X11/X11DesktopRecord.h"
#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Geometry/Size.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::x11 {

// _NET_WM_DESKTOP of a window shown on every workspace.
inline constexpr std::uint32_t allWorkspaces = 0xFFFFFFFF;

struct X11Monitor {
    std::uint32_t screenNumber = 0; // the monitor's index in the server's list plus one
    std::string name;               // the product name from the EDID, else the monitor's name
    std::string uuid; // name-based on the EDID, else on the monitor's name; upper case
    Rect frame;       // pixels, root coordinates
    Rect usableFrame; // pixels, root coordinates, without the struts of docks on it
    bool isPrimary = false;
    bool isBuiltIn = false; // connector eDP, LVDS or DSI
};

// _NET_WM_WINDOW_TYPE, the first type the backend knows; EWMH's rule for windows without one:
// a transient window is a dialog, any other a normal window.
enum class X11WindowType { normal, dialog, utility, toolbar, menu, splash, dock, desktop, other };

// Space a dock reserves along an edge of the root window (_NET_WM_STRUT_PARTIAL, else
// _NET_WM_STRUT with full-length edges). Pixels, root coordinates.
struct X11Strut {
    std::uint32_t left = 0, right = 0, top = 0, bottom = 0;
    std::uint32_t leftStartY = 0, leftEndY = 0, rightStartY = 0, rightEndY = 0;
    std::uint32_t topStartX = 0, topEndX = 0, bottomStartX = 0, bottomEndX = 0;
};

struct X11ClientWindow {
    std::uint32_t id = 0;            // the client window's XID, the window number everywhere
    std::optional<std::int32_t> pid; // the process that owns it: XRes, else _NET_WM_PID
    std::string title;               // _NET_WM_NAME, else WM_NAME
    std::optional<std::string> role; // WM_WINDOW_ROLE
    std::optional<std::string> instanceName; // WM_CLASS, first part
    std::optional<std::string> className;    // WM_CLASS, second part
    X11WindowType type = X11WindowType::normal;
    std::optional<std::uint32_t> workspace; // _NET_WM_DESKTOP; allWorkspaces on every one
    bool isHidden = false;                  // _NET_WM_STATE_HIDDEN: minimized
    bool isFullscreen = false;              // _NET_WM_STATE_FULLSCREEN
    bool isMaximized = false;               // _NET_WM_STATE_MAXIMIZED_VERT or _HORZ
    bool hasFixedSize = false;              // WM_NORMAL_HINTS minimum equals maximum
    Rect frame; // pixels, root coordinates, outer frame with decorations
    std::uint32_t extentLeft = 0, extentRight = 0, extentTop = 0, extentBottom = 0; // decorations
    std::optional<X11Strut> strut;
    // The window manager's frame around it (its parent), 0 while the root is its parent; its
    // moves tell of the window's.
    std::uint32_t frameWindow = 0;

    bool isOnAllWorkspaces() const { return workspace == allWorkspaces; }
};

struct X11WindowManager {
    std::uint32_t checkWindow = 0;   // _NET_SUPPORTING_WM_CHECK
    std::optional<std::int32_t> pid; // XRes, else _NET_WM_PID of the check window
    std::string name;                // _NET_WM_NAME of the check window
};

struct X11DesktopState {
    std::vector<X11Monitor> monitors; // the server's order
    std::uint32_t workspaceCount = 1;
    std::uint32_t currentWorkspace = 0;
    std::optional<X11WindowManager> windowManager; // absent when no EWMH window manager answers
    std::vector<X11ClientWindow> windows;          // front to back
    std::optional<X11DesktopRecord> record;        // as stored on the root window, if readable
    Size rootSize;                                 // the root window's, which struts refer to

    const X11ClientWindow* window(std::uint32_t id) const;
    const X11Monitor* monitor(std::uint32_t screenNumber) const;
};

} // namespace wynfold::platform::x11
