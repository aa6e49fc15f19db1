// How the backend presents EWMH workspaces as Desktops. The window manager shares every
// workspace across all monitors, while the system expects each screen to have Desktops of its
// own; so every monitor lists one Desktop per workspace, each with its own Desktop id derived from
// the workspace's own id and the monitor's UUID. A fullscreen window gets a fullscreen Desktop of
// its own right after its workspace's Desktop. A window is on the Desktop of its workspace on the
// monitor that holds the centre of its frame; a window on every workspace is on every Desktop of
// that monitor.
#pragma once

#include "Platform/X11/X11DesktopState.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::x11 {

struct X11Space {
    std::uint64_t id = 0;
    std::string uuid;                              // upper case
    std::uint32_t screenNumber = 0;                // the monitor it belongs to
    std::uint32_t workspace = 0;                   // the EWMH workspace, 0-based
    std::optional<std::uint32_t> fullscreenWindow; // present for a fullscreen Desktop

    bool isDesktop() const { return !fullscreenWindow; }
};

class X11DesktopLayout {
public:
    // `record` is the reconciled record of the state's workspaces.
    X11DesktopLayout(const X11DesktopState& state, const X11DesktopRecord& record);

    // Workspaces as the system sees them: a pending removal already counts as done.
    std::uint32_t workspaceCount() const { return static_cast<std::uint32_t>(workspaces_.size()); }
    std::uint32_t currentWorkspace() const;
    // The monitor's Desktops in the window server's order, fullscreen Desktops included.
    const std::vector<X11Space>& spaces(std::uint32_t screenNumber) const;
    // The Desktop the monitor shows.
    std::optional<std::uint64_t> currentSpace(std::uint32_t screenNumber) const;
    const X11Space* space(std::uint64_t id) const;
    // The Desktop of a workspace on a monitor.
    const X11Space* desktop(std::uint32_t workspace, std::uint32_t screenNumber) const;

    // The Desktops the window is on; empty while the window manager has not placed it.
    std::vector<std::uint64_t> spacesOf(const X11ClientWindow& window) const;
    // The monitor that holds the centre of the frame, else the one it overlaps most, else the
    // first; absent without monitors.
    const X11Monitor* monitorHolding(const Rect& frame) const;
    // The window shows on a monitor now: not minimized, on the current workspace.
    bool isOnScreen(const X11ClientWindow& window) const;
    // The workspace the window is on as the system sees it; absent on every workspace or unknown.
    std::optional<std::uint32_t> workspaceOf(const X11ClientWindow& window) const;

private:
    void addSpaces(const X11Monitor& monitor);

    const X11DesktopState& state_;
    std::vector<X11WorkspaceIdentity> workspaces_;
    std::optional<X11PendingRemoval> removal_;
    std::map<std::uint32_t, std::vector<X11Space>> spaces_; // by screen number
    std::map<std::uint64_t, X11Space> spacesByID_;
};

} // namespace wynfold::platform::x11
