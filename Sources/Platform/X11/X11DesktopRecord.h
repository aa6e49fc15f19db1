// The backend's record of the EWMH workspaces of one Desktop-service session, kept as JSON in a
// property of the root window so that every process on the display sees the same ids: each
// workspace's own id and UUID in workspace order. A workspace keeps its id while workspaces
// before it are removed, which is what lets a Desktop id outlive a removal in the middle.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wynfold::platform::x11 {

struct X11WorkspaceIdentity {
    std::uint32_t id = 0; // unique within the session, never reused
    std::string uuid;     // upper case

    bool operator==(const X11WorkspaceIdentity&) const = default;
};

// A removal asked of the window manager that it has not carried out yet. Until it has, a
// window's _NET_WM_DESKTOP may still be the one from before the windows moved down, so the
// record says where each moved window is going and which workspace will show.
struct X11PendingRemoval {
    std::uint32_t index = 0;     // the workspace being removed, 0-based
    std::uint32_t fromCount = 0; // the number of workspaces when it was asked for
    double requestedAt = 0;      // seconds since 1970, wall clock
    std::map<std::uint32_t, std::uint32_t> movedWindows; // XID → workspace after the removal
    std::uint32_t shownWorkspace = 0;                    // the current workspace after it

    bool operator==(const X11PendingRemoval&) const = default;
};

struct X11DesktopRecord {
    // How long a removal may stay pending before the backend stops waiting for it.
    static constexpr double removalPatience = 5.0;

    std::string session; // the Desktop-service session the ids belong to
    std::uint32_t nextID = 1;
    std::vector<X11WorkspaceIdentity> workspaces; // in workspace order
    std::optional<X11PendingRemoval> removal;

    // The record in `text`, absent when it is not one.
    static std::optional<X11DesktopRecord> decode(std::string_view text);
    std::string encoded() const;

    // The record that describes `count` workspaces of `session` at `now` (seconds since 1970),
    // built on the stored one: a record of another session starts afresh with new ids; a
    // removal the window
    // manager has carried out takes its workspace out; workspaces added since get new ids and
    // UUIDs from `newUUID`, and workspaces gone from the end are dropped.
    static X11DesktopRecord reconciled(const std::optional<X11DesktopRecord>& stored,
                                       const std::string& session, std::uint32_t count, double now,
                                       const std::function<std::string()>& newUUID);

    // The workspaces as they are once the pending removal is carried out: the window manager
    // is about to drop the last workspace, whose windows have already moved down.
    std::vector<X11WorkspaceIdentity> visibleWorkspaces() const;

    bool operator==(const X11DesktopRecord&) const = default;
};

} // namespace wynfold::platform::x11
