/*
 * Builds the Home overview by walking the displays and their Desktops and scanning the full window
 * list once for each Desktop. `overview` fills in the screens, while `appsOn` groups the matching
 * windows into sorted app entries.
 */
#include "WynfoldCore/Home/HomeScreen.h"

#include "WynfoldCore/Comparison/AppKey.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>

namespace wynfold {
namespace {

std::vector<HomeApp> appsOn(const Desktop& desktop, const Display& display,
                            const std::vector<AppWindow>& windows) {
    std::vector<HomeApp> apps;
    for (const auto& window : windows) {
        // Windows on no Desktop or on several are skipped, and the size test also keeps `front()`
        // valid. A window that straddles two screens is judged by its centre alone.
        if (window.spaces.size() != 1 || window.spaces.front() != desktop.id ||
            !display.frame.contains(window.frame.center()))
            continue;
        const auto key = appKey(window.bundleID, window.pid);
        // Three windows with the same key give one entry with a count of 3, which keeps the name
        // and bundle id of the first.
        const auto known = std::ranges::find(apps, key, &HomeApp::id);
        if (known != apps.end()) {
            ++known->windowCount;
            continue;
        }
        apps.push_back(HomeApp{
            .id = key, .bundleID = window.bundleID, .name = window.appName, .windowCount = 1});
    }
    std::ranges::stable_sort(apps, [](const HomeApp& left, const HomeApp& right) {
        const auto byName = comparePlainText(left.name, right.name);
        if (byName != 0)
            return byName < 0;
        // The key settles equal names, so the order does not hang on the order of the windows.
        return comparePlainText(left.id, right.id) < 0;
    });
    return apps;
}

} // namespace

std::vector<HomeScreen> HomeScreen::overview(const std::vector<Display>& displays,
                                             const std::vector<AppWindow>& windows) {
    std::vector<HomeScreen> screens;
    for (const auto& display : displays) {
        HomeScreen screen{.id = display.id, .name = display.name, .isBuiltIn = display.isBuiltIn};
        for (const auto& desktop : display.desktops)
            screen.desktops.push_back(HomeDesktop{.id = desktop.id,
                                                  .index = desktop.index,
                                                  .isCurrent = desktop.isCurrent,
                                                  .apps = appsOn(desktop, display, windows)});
        screens.push_back(std::move(screen));
    }
    return screens;
}

} // namespace wynfold
