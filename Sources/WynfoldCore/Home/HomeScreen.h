// The Home overview: every connected screen with its Desktops and, on each Desktop, the apps
// that have windows there and how many.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"

#include <cstdint>
#include <string>
#include <vector>

namespace wynfold {

// One app on one Desktop.
struct HomeApp {
    std::string id; // the app id, or "pid:" and the process id for windows without one
    std::string bundleID;
    std::string name;
    std::int64_t windowCount = 0; // at least 1

    bool operator==(const HomeApp&) const = default;
};

// One Desktop of a screen.
struct HomeDesktop {
    std::uint64_t id = 0;   // the Desktop id
    std::int64_t index = 1; // 1-based among the screen's user Desktops
    bool isCurrent = false;
    std::vector<HomeApp> apps;

    bool operator==(const HomeDesktop&) const = default;
};

// One connected screen.
struct HomeScreen {
    std::string id; // the display's UUID string
    std::string name;
    bool isBuiltIn = false;
    std::vector<HomeDesktop> desktops; // in the display's Desktop order

    // One screen per display, in their order. A window counts on the Desktop that is its only
    // Desktop, and only while its centre lies on that Desktop's own screen; apps are sorted by
    // name, then key, in plain text order.
    static std::vector<HomeScreen> overview(const std::vector<Display>& displays,
                                            const std::vector<AppWindow>& windows);

    bool operator==(const HomeScreen&) const = default;
};

} // namespace wynfold
