// Whether a restore must stop and ask the user before it moves windows.
#pragma once

namespace wynfold {

struct RestoreReviewPolicy {
    // What the restore knows before it moves a window.
    struct Facts {
        bool requested = false;        // the user asked to review every window
        bool missingScreens = false;   // a saved screen has no connected screen
        bool ambiguousWindows = false; // some saved windows still have several candidates
        bool missingProfiles = false;  // a browser profile must be chosen
    };

    static bool needsReview(const Facts& facts) {
        return facts.requested || facts.missingScreens || facts.ambiguousWindows ||
               facts.missingProfiles;
    }
};

} // namespace wynfold
