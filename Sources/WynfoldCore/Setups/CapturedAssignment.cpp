/*
 * Joins two readings of one window into the record a save keeps: process, app, title and identity
 * come from the AppWindow, display, Desktop and frame from the snapshot. The caller has to pass a
 * pair that describes the same window, as nothing here compares them.
 */
#include "WynfoldCore/Setups/CapturedAssignment.h"

namespace wynfold {

SavedAssignment capturedAssignment(const AppWindow& window, const WindowSnapshot& snapshot) {
    const auto& frame = snapshot.window.frame;
    return SavedAssignment{
        .id = window.id,
        .pid = window.pid,
        .bundleID = window.bundleID,
        .appName = window.appName,
        .launchDate = window.launchDate,
        .displayID = snapshot.display.id,
        .desktopIndex = snapshot.desktop.index,
        .desktopID = snapshot.desktop.id,
        .desktopUUID = snapshot.desktop.uuid,
        .desktopSessionID = snapshot.display.sessionID,
        .windowSize = frame.size,
        .windowPlacement =
            SavedWindowPlacement{.frame = frame, .usableFrame = snapshot.display.usableFrame},
        .windowTitle = window.readableTitle(),
        .windowIdentity = window.identity};
}

} // namespace wynfold
