/*
 * Filters, looks up and converts the screens and windows passed in. Results are copies, so they
 * stay valid when the inputs change.
 */
#include "WynfoldCore/Engine/DesktopWindows.h"

#include <algorithm>
#include <cstdint>
#include <set>

namespace wynfold {

std::vector<AppWindow> ordinaryWindows(const std::vector<Display>& displays,
                                       const std::vector<AppWindow>& windows) {
    std::set<std::uint64_t> desktops;
    for (const auto& display : displays)
        for (const auto& desktop : display.desktops)
            desktops.insert(desktop.id);
    std::vector<AppWindow> ordinary;
    // The size test also guards the read of the first element. With Desktops 3 and 4 known, a
    // window on {3} is kept, while {3, 4} and {} are dropped.
    for (const auto& window : windows)
        if (window.spaces.size() == 1 && desktops.contains(window.spaces.front()))
            ordinary.push_back(window);
    return ordinary;
}

std::optional<AppWindow> exactWindow(const std::vector<AppWindow>& windows,
                                     const SavedAssignment& assignment) {
    const auto match = std::ranges::find_if(windows, [&](const AppWindow& window) {
        // Systems reuse window numbers and process ids, so the app and launch time must agree too.
        // An absent live launch time never matches a known saved one.
        return window.id == assignment.id && window.pid == assignment.pid &&
               window.bundleID == assignment.bundleID && window.launchDate == assignment.launchDate;
    });
    if (match == windows.end())
        return std::nullopt;
    return *match;
}

std::vector<SavedScreen> savedScreens(const std::vector<Display>& displays) {
    std::vector<SavedScreen> screens;
    for (const auto& display : displays)
        screens.push_back(
            SavedScreen{.id = display.id, .name = display.name, .isBuiltIn = display.isBuiltIn});
    return screens;
}

} // namespace wynfold
