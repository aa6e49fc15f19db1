// The one way tests build a simulated desktop: a virtual clock and a desktop on it, with short
// calls for screens, Desktops, apps and windows that answer the ids a test needs.
#pragma once

#include "Platform/Simulated/SimulatedDesktop.h"

#include <functional>
#include <string>

namespace wynfold::platform::simulated {

class SimulatedWorld {
public:
    struct WindowSpec {
        std::string title;
        Rect frame = Rect::make(100, 100, 800, 600);
        int screen = 0;  // position of the screen in the order it was added
        int desktop = 1; // 1-based user Desktop of that screen
        std::function<void(SimulatedWindow&)> configure;
    };

    explicit SimulatedWorld(Date startDate = Date{800000000})
        : clock(startDate)
        , desktop(clock) {}
    SimulatedWorld(const SimulatedWorld&) = delete;
    SimulatedWorld& operator=(const SimulatedWorld&) = delete;

    // A screen with `desktops` user Desktops, the first one showing; returns its screen number.
    std::uint32_t screen(const std::string& name, Rect frame, int desktops = 1,
                         ScreenKind kind = ScreenKind::external);
    // The Desktop id of a user Desktop (1-based) of a screen (0-based, in the order added).
    std::uint64_t desktopID(int screen, int desktop) const;
    // Installs an app and starts it; returns its process id. `configure` sets quirks first.
    std::int32_t app(const std::string& bundleID, const std::string& name,
                     const std::function<void(SimulatedApp&)>& configure = {});
    // Installs an app without starting it.
    void closedApp(const std::string& bundleID, const std::string& name,
                   const std::function<void(SimulatedApp&)>& configure = {});
    // Opens a window of a running app; returns its number.
    std::uint32_t window(const std::string& bundleID, WindowSpec opening);

    VirtualClock clock;
    SimulatedDesktop desktop;
};

} // namespace wynfold::platform::simulated
