// What the setup library asks of the rest of the app: the live windows it saves and watches,
// what else on screen stands in the way of changing setups, and whom it tells when a setup was
// saved or a setup update saved or undone.
#pragma once

#include "Wynfold/Model/WorkspaceSurroundings.h"
#include "WynfoldCore/Comparison/SetupComparison.h"
#include "WynfoldCore/Setups/SaveRefusal.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupCapture.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace wynfold {

// What a fresh reading of the windows could read.
struct SetupReading {
    bool hasWindowAccess = true;
    bool desktopMovementAvailable = true;
    InventoryGaps inventory;

    // Every window of every app was read.
    bool isComplete() const {
        return hasWindowAccess && desktopMovementAvailable && inventory.windowListRead &&
               inventory.unreadableApps.empty() && inventory.unverifiedApps.empty();
    }
};

// The live windows and the screens from one reading, as the change monitor compares them.
struct LiveLayout {
    std::vector<SetupComparisonWindow> windows;
    std::vector<SetupComparisonScreen> screens;
};

class SetupLibraryHost {
public:
    virtual ~SetupLibraryHost() = default;

    // What the rest of the app has open, as of the last reading of the desktop.
    virtual WorkspaceSurroundings surroundings() const = 0;
    // Refreshes the app's picture of the desktop, as a refresh does, and says what that reading
    // of the windows could not read.
    virtual SetupReading readWindows() = 0;
    // The windows of the last reading as a setup would save them, and the apps left out.
    virtual SetupCapture capture() = 0;
    // The connected screens as a saved setup records them.
    virtual std::vector<SavedScreen> connectedScreens() const = 0;
    // What the guide requires of window access and the screens holds.
    virtual bool guideRequirementsMet() const = 0;
    // The guide's save was refused because its preview no longer holds: the preview shows
    // `capture` instead.
    virtual void guidePreviewOutdated(const SetupCapture& capture) = 0;

    // Window access and Desktop movement, asked of the system now.
    virtual bool canSeeWindowsNow() const = 0;
    // One reading of the windows and screens for the change monitor; nothing when some windows
    // could not be read. The same reading keeps Home's overview. While nothing changed, the
    // reading handed out last is handed out again, the same object.
    virtual std::shared_ptr<const LiveLayout> readLayout() = 0;
    // No window can be seen now: Home's overview shows none.
    virtual void windowsOutOfSight() = 0;

    // A setup was saved, new or over an old one.
    virtual void setupSaved(bool replaced, std::size_t windowCount, std::size_t setupCount) = 0;
    // A setup update was saved or undone: the last restore's outcome is old news.
    virtual void setupUpdateSavedOrUndone() = 0;
};

} // namespace wynfold
