// The model's picture of the desktop as the views see it: the connected screens with their
// Desktops, the windows on them, the Home page's screens, and whether window access and Desktop
// movement are there. It is given whole readings of the desktop; the views only read it.
#pragma once

#include "Wynfold/Engine/LiveCommandLines.h"
#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/AppWindowGroup.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Home/HomeScreen.h"
#include "WynfoldCore/Matching/WindowMatchPlan.h"
#include "WynfoldCore/Setups/SavedScreen.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

// One reading of the connected screens.
struct ScreenReading {
    std::vector<Display> displays;
    // The screens show one shared set of Desktops (an X11 workspace spans every monitor).
    bool desktopsShared = false;
    // Windows can be moved between Desktops in this desktop environment.
    bool desktopMovement = false;
};

// One reading of the windows.
struct WindowReading {
    std::vector<AppWindow> windows;
    // The browsers among `windows` whose profiles could not be read, or named none the browser
    // lists, by name in code-point order.
    std::vector<std::string> unreadableProfileApps;
    std::vector<std::string> unidentifiedProfileApps;
};

class DesktopPicture final : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::vector<wynfold::Display> displays READ displays WRITE setDisplays NOTIFY
                   displaysChanged)
    Q_PROPERTY(
        std::vector<wynfold::AppWindow> windows READ windows WRITE setWindows NOTIFY windowsChanged)
    Q_PROPERTY(std::vector<std::string> unreadableProfileApps READ unreadableProfileApps WRITE
                   setUnreadableProfileApps NOTIFY unreadableProfileAppsChanged)
    Q_PROPERTY(std::vector<std::string> unidentifiedProfileApps READ unidentifiedProfileApps WRITE
                   setUnidentifiedProfileApps NOTIFY unidentifiedProfileAppsChanged)
    Q_PROPERTY(std::vector<wynfold::HomeScreen> homeScreens READ homeScreens WRITE setHomeScreens
                   NOTIFY homeScreensChanged)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility WRITE setHasAccessibility NOTIFY
                   hasAccessibilityChanged)
    Q_PROPERTY(bool desktopBackendAvailable READ desktopBackendAvailable WRITE
                   setDesktopBackendAvailable NOTIFY desktopBackendAvailableChanged)
    Q_PROPERTY(bool desktopsShared READ desktopsShared NOTIFY desktopsSharedChanged)

public:
    using QObject::QObject;

    // MARK: readings
    // The screens, whether they share their Desktops, and Desktop movement.
    void readScreens(ScreenReading reading);
    // The windows and what could not be told about their browser profiles.
    void readWindows(WindowReading reading);
    // Window access as the system grants it now.
    void readWindowAccess(bool trusted);
    // Home's overview of the screens and the windows of one reading.
    void showOverview(const std::vector<Display>& screens, const std::vector<AppWindow>& windows);
    // No overview: the windows could not all be read, or none can be seen.
    void clearOverview();
    // Where the command lines of the windows' processes are read, once per reading of the
    // windows and only when a setup's matches are asked for. Without it, no window is kept from
    // a saved one by its command.
    void readCommandLinesFrom(platform::Workspace& workspace) { workspace_ = &workspace; }

    // MARK: what the views read
    const std::vector<Display>& displays() const { return displays_.value(); }
    const std::vector<AppWindow>& windows() const { return windows_.value(); }
    // The browsers among `windows` whose windows' profiles cannot be read until the browser
    // restarts, by name in code-point order; a save stores those windows without a profile.
    const std::vector<std::string>& unreadableProfileApps() const {
        return unreadableProfileApps_.value();
    }
    // The browsers among `windows` with windows whose profile was looked for long enough and
    // names none the browser lists, by name in code-point order; a save stores those windows
    // without a profile.
    const std::vector<std::string>& unidentifiedProfileApps() const {
        return unidentifiedProfileApps_.value();
    }
    const std::vector<HomeScreen>& homeScreens() const { return homeScreens_.value(); }
    bool hasAccessibility() const { return hasAccessibility_.value(); }
    bool desktopBackendAvailable() const { return desktopBackendAvailable_.value(); }
    // Whether the screens show one shared set of Desktops; read with the displays.
    bool desktopsShared() const { return desktopsShared_.value(); }

    // The Desktops the user has over every connected screen: a Desktop the screens share counts
    // once, not once per screen.
    std::int64_t desktopCount() const;
    // The connected screens as a setup stores them, in display order.
    std::vector<SavedScreen> connectedScreens() const;

    // The windows whose app name or title contains `search`, ignoring case and diacritics; all
    // windows while `search` is empty.
    std::vector<AppWindow> filteredWindows(const std::string& search) const;
    // The filtered windows grouped by app, sorted by app name, then app key.
    std::vector<AppWindowGroup> windowGroups(const std::string& search) const;
    // The distinct apps among all windows, whatever the search.
    std::int64_t appCount() const;
    // The window's title, numbered among its app's windows when another of them has it too;
    // "Window" and its position when it has none.
    std::string windowLabel(const AppWindow& window) const;
    // Where the window is, e.g. "Built-in Display · Desktop 2".
    std::string describe(const AppWindow& window) const;

    // The windows that are on exactly one Desktop of a connected screen, in their order: the
    // windows a restore matches and moves.
    std::vector<AppWindow> ordinaryWindows() const;
    // How the setup's saved windows pair with the ordinary windows, as a restore would pair
    // them now: a window whose process runs another command than a saved window's own is not it.
    WindowMatchPlan windowMatches(const SavedSetup& setup) const;

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void displaysChanged();
    void windowsChanged();
    void unreadableProfileAppsChanged();
    void unidentifiedProfileAppsChanged();
    void homeScreensChanged();
    void hasAccessibilityChanged();
    void desktopBackendAvailableChanged();
    void desktopsSharedChanged();

private:
    void setDisplays(std::vector<Display> value);
    void setWindows(std::vector<AppWindow> value);
    void setUnreadableProfileApps(std::vector<std::string> value);
    void setUnidentifiedProfileApps(std::vector<std::string> value);
    void setHomeScreens(std::vector<HomeScreen> value);
    void setHasAccessibility(bool value);
    void setDesktopBackendAvailable(bool value);

    Observed<std::vector<Display>> displays_{*this, &DesktopPicture::displaysChanged};
    Observed<std::vector<AppWindow>> windows_{*this, &DesktopPicture::windowsChanged};
    // The identities of `ordinaryWindows`, made at the first matching after a change.
    mutable std::optional<std::vector<RestoreWindow>> ordinaryIdentities_;
    platform::Workspace* workspace_ = nullptr;
    // The command lines of the windows' processes this reading read so far.
    mutable CommandLineReading commandLines_;
    Observed<std::vector<std::string>> unreadableProfileApps_{
        *this, &DesktopPicture::unreadableProfileAppsChanged};
    Observed<std::vector<std::string>> unidentifiedProfileApps_{
        *this, &DesktopPicture::unidentifiedProfileAppsChanged};
    Observed<std::vector<HomeScreen>> homeScreens_{*this, &DesktopPicture::homeScreensChanged};
    Observed<bool> hasAccessibility_{*this, &DesktopPicture::hasAccessibilityChanged, false};
    Observed<bool> desktopBackendAvailable_{*this, &DesktopPicture::desktopBackendAvailableChanged,
                                            false};
    Observed<bool> desktopsShared_{*this, &DesktopPicture::desktopsSharedChanged, false};
};

} // namespace wynfold
