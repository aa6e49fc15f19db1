// The one gateway of the app to the live desktop: screens, Desktops, apps and windows. The app
// model creates one and keeps it; everything runs on the main thread.
#pragma once

#include "Platform/PlatformBackend.h"
#include "Wynfold/Engine/EngineCaches.h"
#include "Wynfold/Recovery/ChromeProfileResolver.h"
#include "Wynfold/Restore/RestoreTrace.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Planning/DesktopOccupancy.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

class WindowEngine {
public:
    // The stand-in Dock, which owns Mission Control and whose process marks the Desktop session.
    static constexpr const char* dockBundleID = "com.apple.dock";

    // Expects the system bridge to be configured for the same backend (WynfoldSystemConfigure).
    explicit WindowEngine(platform::PlatformBackend& backend);
    WindowEngine(const WindowEngine&) = delete;
    WindowEngine& operator=(const WindowEngine&) = delete;

    platform::PlatformBackend& backend() { return backend_; }

    // MARK: screens and Desktops

    // The Desktop-service session: boot session id, Dock process id and Dock launch time joined
    // by ":". Saved Space ids are trusted only while it is unchanged; absent when a part is
    // unknown.
    std::optional<std::string> desktopSessionID();
    // Every connected screen with its user Desktops, ordered by the left edge of its frame.
    std::vector<Display> displays();
    // Every Space id of the screen in Mission Control order, fullscreen Spaces included.
    std::vector<std::uint64_t> allSpaceIDs(const std::string& displayID);
    // Whether the Desktop still holds windows; windows also on a `retaining` Desktop do not count.
    DesktopOccupancy desktopOccupancy(std::uint64_t spaceID,
                                      const std::set<std::uint64_t>& retaining);

    // MARK: state

    // The trace of the current or last restore; engine operations add to it while it is set.
    std::optional<RestoreTrace> restoreTrace;
    std::map<std::int32_t, platform::AXError> accessibilityErrors;
    std::map<std::int32_t, CachedAXWindows> accessibilityWindows;
    std::map<std::uint32_t, KnownWindow> knownWindows;
    std::map<std::uint32_t, UnexposedChromeSurface> unexposedChromeSurfaces;
    std::map<std::uint32_t, OrderedOutSurface> orderedOutSurfaces;
    std::map<std::int32_t, RemoteLookup> remoteLookups;
    std::set<std::string> inventoryUnavailableApps;
    std::set<std::string> unverifiedCaptureApps;
    bool inventoryAvailable = false;
    ChromeProfileResolver chromeProfiles;
    // The window numbers of the app's own presentation surfaces (the restore overlay).
    std::function<std::set<std::uint32_t>()> presentationWindowIDs = [] {
        return std::set<std::uint32_t>();
    };

private:
    // The window server's entry for a screen, falling back to the first entry when screens
    // share their Desktops; absent when there is none.
    std::optional<nlohmann::json> layoutEntry(const nlohmann::json& layout,
                                              const std::string& displayID);
    std::optional<platform::RunningApplication> dock();

    platform::PlatformBackend& backend_;
    std::optional<std::string> bootSessionID_;
    std::optional<platform::RunningApplication> dock_;
};

} // namespace wynfold
