// The real desktop: an X server with an EWMH window manager, RandR monitors, and apps found
// through their XDG desktop entries. It is the backend, and each platform interface is an object
// of its own (X11Accessibility, X11WindowList, X11Screens, X11Workspace, X11WindowServer) that
// answers with the meanings the simulated desktop gives it; the two desktops are peers. The
// interfaces share X11DesktopCore, so that every call answers from one reading of the server that
// its events keep current (X11StateCache) and every change goes through X11Writer, carried out by
// the window manager a moment later; those that speak of apps share X11RunningApps.
//
// What the platform's words are here: a display is a RandR monitor; a Desktop is an EWMH
// workspace as shown on one monitor (X11DesktopLayout); a window number is the client window's
// XID; window frames are outer frames with decorations, for reading and writing alike; the
// window-manager app is the window manager's process, and the workspace overview is a stand-in
// tree under it (X11MissionControl). Window access is granted while an EWMH window manager
// answers.
#pragma once

#include "Platform/PlatformBackend.h"
#include "Platform/X11/X11Accessibility.h"
#include "Platform/X11/X11DesktopCore.h"
#include "Platform/X11/X11RunningApps.h"
#include "Platform/X11/X11Screens.h"
#include "Platform/X11/X11WindowList.h"
#include "Platform/X11/X11WindowServer.h"
#include "Platform/X11/X11Workspace.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::x11 {

struct X11DesktopOptions {
    std::optional<std::string> display; // the DISPLAY variable when absent
    // "applications" folders of desktop entries, most important first; the XDG ones when empty.
    std::vector<std::filesystem::path> applicationFolders;
    std::string locale; // for entries' names; LC_ALL, LC_MESSAGES or LANG when empty
    // Where apps keep their settings (the browser its profiles); $XDG_CONFIG_HOME, else
    // ~/.config, when absent.
    std::optional<std::filesystem::path> configHome;
    // The session bus, through which the backend turns the session's accessibility on and reads
    // apps' element trees: DBUS_SESSION_BUS_ADDRESS when absent, none when empty.
    std::optional<std::string> sessionBus;
};

class X11Desktop final : public PlatformBackend {
public:
    // The most Desktops the platform allows.
    static constexpr std::uint32_t desktopLimit = X11Accessibility::desktopLimit;

    // The desktop of the X server; nothing when no server answers.
    static std::unique_ptr<X11Desktop> connect(MonotonicClock& clock,
                                               X11DesktopOptions options = {});

    // MARK: the backend
    Accessibility& accessibility() override { return accessibility_; }
    WindowList& windowList() override { return windowList_; }
    Screens& screens() override { return screens_; }
    Workspace& workspace() override { return workspace_; }
    WindowServer& windowServer() override { return windowServer_; }
    MonotonicClock& clock() override { return core_.clock(); }
    ReadingHold holdReading() override;
    ReadingHold holdFreshReading() override;
    std::optional<std::uint64_t> readingRevision() override { return core_.readingRevision(); }

    X11Desktop(const X11Desktop&) = delete;
    X11Desktop& operator=(const X11Desktop&) = delete;

    bool isMissionControlShowing() const { return core_.missionControl().isShowing(); }
    // Readable when the X server has told of a change on the desktop or its screens; the app's
    // event loop watches it and then calls `takeEvents`.
    int eventDescriptor() const;
    // Takes the events the server sent and tells the screen observers when the screens changed;
    // true when the events changed the desktop as the backend knows it, which may end a wait
    // for a window to move.
    bool takeEvents();
    // The connection to the X server broke.
    bool hasFailed() const { return core_.connection().hasFailed(); }
    // The display name that processes started by the backend get, e.g. ":1".
    const std::string& displayName() const { return core_.connection().displayName(); }
    // For the benchmarks: the X requests and round trips so far.
    X11Connection::Traffic traffic() const { return core_.connection().traffic(); }

private:
    X11Desktop(MonotonicClock& clock, std::unique_ptr<X11Connection> connection,
               X11DesktopOptions options);
    ReadingHold heldReading(X11StateCache::Hold kind);

    // The interfaces refer to the core and the apps, which are made before them and outlive
    // them.
    X11DesktopCore core_;
    X11RunningApps apps_;
    X11Accessibility accessibility_;
    X11WindowList windowList_;
    X11Screens screens_;
    X11Workspace workspace_;
    X11WindowServer windowServer_;
};

} // namespace wynfold::platform::x11
