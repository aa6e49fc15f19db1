// The clues that find a window again after its app was relaunched and its number changed.
#pragma once

#include "WynfoldCore/Setups/BrowserProfile.h"

#include <optional>
#include <string>

namespace wynfold {

struct SavedWindowIdentity {
    std::optional<std::string> accessibilityIdentifier; // the window's AXIdentifier
    std::optional<std::string> document;                // the window's AXDocument
    // The browser profile that shows the window, when it is a browser window whose profile
    // could be told.
    std::optional<BrowserProfile> browserProfile;

    // Folds a new observation into the clues held so far. A clue once learnt is never erased
    // by an observation that lacks it; text clues follow the latest non-blank observation; a
    // known profile only takes a new display name, never another folder.
    SavedWindowIdentity
    mergingObservation(const std::optional<SavedWindowIdentity>& observation) const;

    bool operator==(const SavedWindowIdentity&) const = default;
};

} // namespace wynfold
