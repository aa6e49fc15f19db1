/*
 * Takes in whole readings of the desktop and keeps them as the observed values the views read.
 * Each reading is split over private setters, and storing a value that differs fires its signal.
 * New displays or windows also drop the cached identities that `windowMatches` pairs with a setup,
 * so the next matching builds them again. The counts and saved screens are computed from the
 * stored displays on every call.
 */
#include "Wynfold/Model/DesktopPicture.h"

#include "WynfoldCore/Engine/DesktopWindows.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace wynfold {

void DesktopPicture::readScreens(ScreenReading reading) {
    setDesktopBackendAvailable(reading.desktopMovement);
    // Stored before the displays, so that a slot on `displaysChanged` that asks for `desktopCount`
    // counts the new screens by the new rule.
    desktopsShared_.setValue(reading.desktopsShared);
    setDisplays(std::move(reading.displays));
}

void DesktopPicture::readWindows(WindowReading reading) {
    // Command lines read so far belong to the previous reading. They go even if the new windows
    // equal the old ones and no signal fires.
    commandLines_.forget();
    setWindows(std::move(reading.windows));
    setUnreadableProfileApps(std::move(reading.unreadableProfileApps));
    setUnidentifiedProfileApps(std::move(reading.unidentifiedProfileApps));
}

void DesktopPicture::readWindowAccess(bool trusted) {
    setHasAccessibility(trusted);
}

void DesktopPicture::showOverview(const std::vector<Display>& screens,
                                  const std::vector<AppWindow>& windows) {
    setHomeScreens(HomeScreen::overview(screens, windows));
}

void DesktopPicture::clearOverview() {
    setHomeScreens({});
}

void DesktopPicture::setDisplays(std::vector<Display> value) {
    // Reset before the value is stored: a slot run by the change signal may call `windowMatches`,
    // which would otherwise pair against identities of the old screens.
    ordinaryIdentities_.reset();
    displays_.setValue(std::move(value));
}

void DesktopPicture::setWindows(std::vector<AppWindow> value) {
    ordinaryIdentities_.reset();
    windows_.setValue(std::move(value));
}

void DesktopPicture::setUnreadableProfileApps(std::vector<std::string> value) {
    unreadableProfileApps_.setValue(std::move(value));
}

void DesktopPicture::setUnidentifiedProfileApps(std::vector<std::string> value) {
    unidentifiedProfileApps_.setValue(std::move(value));
}

void DesktopPicture::setHomeScreens(std::vector<HomeScreen> value) {
    homeScreens_.setValue(std::move(value));
}

void DesktopPicture::setHasAccessibility(bool value) {
    hasAccessibility_.setValue(value);
}

void DesktopPicture::setDesktopBackendAvailable(bool value) {
    desktopBackendAvailable_.setValue(value);
}

// Two screens with 3 and 2 Desktops give 3 when they share them, the largest list, and 5 when they
// do not. Without screens both ways give 0.
std::int64_t DesktopPicture::desktopCount() const {
    const auto& screens = displays();
    if (desktopsShared()) {
        std::size_t most = 0;
        for (const auto& display : screens)
            most = std::max(most, display.desktops.size());
        return static_cast<std::int64_t>(most);
    }
    return std::accumulate(screens.begin(), screens.end(), std::int64_t{0},
                           [](std::int64_t sum, const Display& display) {
                               return sum + static_cast<std::int64_t>(display.desktops.size());
                           });
}

std::vector<SavedScreen> DesktopPicture::connectedScreens() const {
    return savedScreens(displays());
}

} // namespace wynfold
