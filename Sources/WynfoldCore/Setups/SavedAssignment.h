// One saved window of a setup: where it was and what identifies it.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/HeapOptional.h"
#include "WynfoldCore/Geometry/Size.h"
#include "WynfoldCore/Setups/LaunchCommand.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedWindowIdentity.h"
#include "WynfoldCore/Setups/SavedWindowPlacement.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold {

struct SavedAssignment {
    // The window server's number of the window at capture; the saved window's identity
    // within its setup.
    std::uint32_t id = 0;
    std::int32_t pid = 0;           // process id of the window's app at capture
    std::string bundleID;           // id of the window's app
    std::string appName;            // the app's display name at capture
    std::optional<Date> launchDate; // launch time of the app's process at capture
    std::string displayID;          // UUID string of the screen that held the window
    // Position of the window's Desktop among the user Desktops of that screen, from 1.
    std::int64_t desktopIndex = 1;
    std::optional<std::uint64_t> desktopID; // id of the window's Desktop
    std::optional<std::string> desktopUUID; // UUID of the window's Desktop
    // The screen's Desktop-service session at capture; saved Desktop ids are trusted only
    // while the session is the same.
    std::optional<std::string> desktopSessionID;
    std::optional<Size> windowSize;                      // points, the size at capture
    std::optional<SavedWindowPlacement> windowPlacement; // frame and usable frame at capture
    std::optional<std::string> windowTitle;              // the readable title at capture
    // The three largest values are kept on the heap, as many windows have none of them: a file
    // near the size limit holds a hundred thousand windows.
    // The live window that the last restore used for this saved window.
    HeapOptional<RestoreWindow> lastMatchedWindow;
    HeapOptional<SavedWindowIdentity> windowIdentity;
    // The command that starts the window's program again, kept where no app entry opens it or
    // where each of the app's windows had a process of its own.
    HeapOptional<LaunchCommand> launchCommand;

    bool operator==(const SavedAssignment&) const = default;
};

} // namespace wynfold
