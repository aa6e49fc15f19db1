// Whether a restore must stop and ask the user before it moves windows.
#pragma once

namespace wynfold {

struct RestoreReviewPolicy {
    // `requested`: the user asked to review every window. `missingScreens`: a saved screen has
    // no connected screen. `ambiguousWindows`: some saved windows still have several candidate
    // windows. `missingProfiles`: a browser profile must be chosen.
    static bool needsReview(bool requested, bool missingScreens, bool ambiguousWindows,
                            bool missingProfiles) {
        return requested || missingScreens || ambiguousWindows || missingProfiles;
    }
};

} // namespace wynfold
