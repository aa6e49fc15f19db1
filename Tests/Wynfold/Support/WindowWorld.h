// The fixture of the engine's window tests: one screen with two Desktops, the first showing, on
// which a test opens apps and windows; the engine starts at its first use, with the settings
// stored in `defaults` by then.
#pragma once

#include "Support/EngineWorld.h"

#include <functional>
#include <string>
#include <vector>

namespace wynfold::testing {

struct WindowWorld : EngineWorld {
    using Configure = std::function<void(platform::simulated::SimulatedWindow&)>;

    WindowWorld() {
        world.screen("Built-in Display", Rect::make(0, 0, 1440, 900), 2,
                     platform::simulated::ScreenKind::builtIn);
    }

    WindowEngine& windows() { return engine ? *engine : startEngine(); }

    // Opens a window of a running app on a Desktop (1 or 2) of the screen.
    std::uint32_t open(const std::string& bundleID, const std::string& title, int desktop = 1,
                       Configure configure = {}) {
        return world.window(
            bundleID, {.title = title, .desktop = desktop, .configure = std::move(configure)});
    }

    std::optional<std::vector<AppWindow>> detailed() {
        return windows().windowInventory({.includeAccessibilityDetails = true});
    }
    std::optional<std::vector<AppWindow>> quick() { return windows().windowInventory({}); }
    std::optional<std::vector<AppWindow>> quickWithExcluded() {
        return windows().windowInventory({.includeExcludedCandidates = true});
    }

    // The window numbers of an inventory in its order; empty when it returned nothing.
    static std::vector<std::uint32_t> ids(const std::optional<std::vector<AppWindow>>& windows) {
        std::vector<std::uint32_t> result;
        for (const auto& window : windows.value_or(std::vector<AppWindow>{}))
            result.push_back(window.id);
        return result;
    }

    // The inventory's record of one window, when it lists it.
    static std::optional<AppWindow> find(const std::optional<std::vector<AppWindow>>& windows,
                                         std::uint32_t id) {
        for (const auto& window : windows.value_or(std::vector<AppWindow>{}))
            if (window.id == id)
                return window;
        return std::nullopt;
    }
};

} // namespace wynfold::testing
