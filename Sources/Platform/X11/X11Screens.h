// The X11 backend's screens: the RandR monitors, the primary one first, as the state cache
// keeps them; their observers hear of RandR's changes from the app's event loop.
#pragma once

#include "Platform/Screens/Screens.h"
#include "Platform/X11/X11DesktopCore.h"

namespace wynfold::platform::x11 {

class X11Screens final : public Screens {
public:
    explicit X11Screens(X11DesktopCore& core)
        : core_(core) {}

    // Tells the observers when RandR told of a change since the last call.
    void tellChanges();

    std::vector<PlatformScreen> connectedScreens() override;
    std::optional<std::string> displayUUID(std::uint32_t screenNumber) override;
    std::optional<Rect> displayBounds(std::uint32_t screenNumber) override;
    bool displayIsBuiltIn(std::uint32_t screenNumber) override;
    // Every monitor lists Desktops of its own, as X11DesktopLayout presents the workspaces.
    bool screensHaveSeparateSpaces() override { return true; }
    // EWMH workspaces are shared by all monitors.
    bool desktopChangesApplyToEveryScreen() override { return true; }

private:
    X11DesktopCore& core_;
};

} // namespace wynfold::platform::x11
