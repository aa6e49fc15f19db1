/*
 * Gives each event kind the text under which the guide file stores it; the decoder checks stored
 * texts against the same names, so changing one makes existing files that hold it unreadable.
 */
#include "WynfoldCore/Guide/OnboardingEvent.h"

namespace wynfold {

std::string_view rawValue(OnboardingEvent::Kind kind) {
    using Kind = OnboardingEvent::Kind;
    switch (kind) {
    case Kind::started:
        return "started";
    case Kind::viewed:
        return "viewed";
    case Kind::advanced:
        return "advanced";
    case Kind::deferred:
        return "deferred";
    case Kind::resumed:
        return "resumed";
    case Kind::permissionRequested:
        return "permissionRequested";
    case Kind::permissionAllowed:
        return "permissionAllowed";
    case Kind::permissionMissing:
        return "permissionMissing";
    case Kind::saveAttempted:
        return "saveAttempted";
    case Kind::saveFailed:
        return "saveFailed";
    case Kind::setupSaved:
        return "setupSaved";
    case Kind::existingSetupSelected:
        return "existingSetupSelected";
    case Kind::completed:
        return "completed";
    }
    // Reached only when `kind` holds a number outside the enumerators, since the switch returns
    // for each named case.
    return "started";
}

} // namespace wynfold
