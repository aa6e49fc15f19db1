// A window of another app as the window engine reads it.
#pragma once

#include "WynfoldCore/Engine/AppIcon.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedWindowIdentity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct AppWindow {
    std::uint32_t id = 0; // the window server's window number
    std::int32_t pid = 0; // the owning process
    std::string bundleID; // the owning app's app id (empty when it has none)
    std::string appName;  // the owning app's display name
    std::string title;    // the title as read; may be empty or the "Window <number>" placeholder
    // The owning process's launch time; with `pid` it tells one run of an app from the next.
    std::optional<Date> launchDate;
    Rect frame;                        // points, global top-left coordinates, outer frame
    std::vector<std::uint64_t> spaces; // ids of its Desktops (several when on all Desktops)
    std::optional<AppIcon> icon;       // the owning app's icon
    bool isOnScreen = false;           // the window server reports the window as on screen
    std::optional<SavedWindowIdentity> identity;

    // The title without surrounding white space, or absent when that leaves nothing or only the
    // placeholder "Window " followed by this window's number. Callers fall back to the app name.
    std::optional<std::string> readableTitle() const;
    // The window as restores compare and remember it: number, process, app, launch, readable
    // title and identity.
    RestoreWindow restoreIdentity() const;

    bool operator==(const AppWindow&) const = default;
};

} // namespace wynfold
