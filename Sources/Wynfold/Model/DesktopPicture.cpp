#include "Wynfold/Model/DesktopPicture.h"

#include "Wynfold/Runtime/AssignAndNotify.h"
#include "WynfoldCore/Engine/DesktopWindows.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace wynfold {

void DesktopPicture::readScreens(ScreenReading reading) {
    setDesktopBackendAvailable(reading.desktopMovement);
    desktopsShared_ = reading.desktopsShared;
    setDisplays(std::move(reading.displays));
}

void DesktopPicture::readWindows(WindowReading reading) {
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
    ordinaryIdentities_.reset();
    assignAndNotify(*this, displays_, std::move(value), &DesktopPicture::displaysChanged);
}

void DesktopPicture::setWindows(std::vector<AppWindow> value) {
    ordinaryIdentities_.reset();
    assignAndNotify(*this, windows_, std::move(value), &DesktopPicture::windowsChanged);
}

void DesktopPicture::setUnreadableProfileApps(std::vector<std::string> value) {
    assignAndNotify(*this, unreadableProfileApps_, std::move(value),
                    &DesktopPicture::unreadableProfileAppsChanged);
}

void DesktopPicture::setUnidentifiedProfileApps(std::vector<std::string> value) {
    assignAndNotify(*this, unidentifiedProfileApps_, std::move(value),
                    &DesktopPicture::unidentifiedProfileAppsChanged);
}

void DesktopPicture::setHomeScreens(std::vector<HomeScreen> value) {
    assignAndNotify(*this, homeScreens_, std::move(value), &DesktopPicture::homeScreensChanged);
}

void DesktopPicture::setHasAccessibility(bool value) {
    assignAndNotify(*this, hasAccessibility_, value, &DesktopPicture::hasAccessibilityChanged);
}

void DesktopPicture::setDesktopBackendAvailable(bool value) {
    assignAndNotify(*this, desktopBackendAvailable_, value,
                    &DesktopPicture::desktopBackendAvailableChanged);
}

std::int64_t DesktopPicture::desktopCount() const {
    ReadingScope::record(*this);
    if (desktopsShared_) {
        std::size_t most = 0;
        for (const auto& display : displays_)
            most = std::max(most, display.desktops.size());
        return static_cast<std::int64_t>(most);
    }
    return std::accumulate(displays_.begin(), displays_.end(), std::int64_t{0},
                           [](std::int64_t sum, const Display& display) {
                               return sum + static_cast<std::int64_t>(display.desktops.size());
                           });
}

std::vector<SavedScreen> DesktopPicture::connectedScreens() const {
    ReadingScope::record(*this);
    return savedScreens(displays_);
}

} // namespace wynfold
