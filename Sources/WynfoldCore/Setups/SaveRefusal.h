// Whether a save of the live windows may go ahead, decided from what the model found out for it.
// The decision comes in three stages because the model reads the windows again after the first
// and captures them after the second: a refusal of an earlier stage comes before that work.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct SaveRefusal {
    enum class Reason {
        busy,
        setupsUnreadable,
        noWindowAccess,
        noDesktopMovement,
        incompleteInventory,
        guideRequirementsMissing,
        guidePreviewChanged,
        updatePreviewChanged,
        noOrdinaryWindows,
    };
    Reason reason;
    std::string sentence; // what the user is told

    bool operator==(const SaveRefusal&) const = default;
};

// Before the windows are read again. Every fact defaults to "nothing in the way".
struct SaveStartFacts {
    bool isBusy = false;        // a move, restore or other operation runs
    bool setupsReadable = true; // setups.json could be read at start-up
};

// What the last reading of the windows with their details could not read.
struct InventoryGaps {
    bool windowListRead = true;
    std::vector<std::string> unreadableApps; // names of apps whose windows could not be read
    std::vector<std::string> unverifiedApps; // names of browsers whose window profiles are unknown
};

// After the windows were read again, before they are captured.
struct SaveReadingFacts {
    bool hasWindowAccess = true;
    bool desktopMovementAvailable = true;
    InventoryGaps inventory;
    bool savesGuidePreview = false; // the guide's save of the windows it previewed
    // What the guide requires of window access and the screens holds
    // (`OnboardingProgress::canSave`); asked only of the guide's save.
    bool guideRequirementsMet = true;
};

// After the capture.
struct SaveCaptureFacts {
    // The guide's preview no longer holds the windows the capture holds.
    bool guidePreviewChanged = false;
    // The update preview's windows are no longer where the capture found them.
    bool updatePreviewChanged = false;
    bool hasOrdinaryWindows = true; // the capture holds a window
};

// The first refusal of a stage, in the order the fields are listed; nothing when the save may
// go on to the next stage.
std::optional<SaveRefusal> saveRefusal(const SaveStartFacts& facts);
std::optional<SaveRefusal> saveRefusal(const SaveReadingFacts& facts);
std::optional<SaveRefusal> saveRefusal(const SaveCaptureFacts& facts);

} // namespace wynfold
