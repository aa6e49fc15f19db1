/*
 * Merges a new observation into the held clues and returns the result as a new record, leaving the
 * held one untouched. Each clue is decided separately, so the result can mix a held document with
 * a newly observed identifier.
 */
#include "WynfoldCore/Setups/SavedWindowIdentity.h"

#include "WynfoldCore/Text/Trimming.h"

namespace wynfold {
namespace {

// The observed text when it says something, taken as observed (untrimmed); else the held one.
std::optional<std::string> mergedText(const std::optional<std::string>& held,
                                      const std::optional<std::string>& observed) {
    if (observed && !isBlank(*observed))
        return observed;
    return held;
}

// With nothing held, the observation is taken even if absent. Otherwise the directory decides: an
// equal one lets the whole observed profile replace the held one, a different or missing one
// changes nothing.
std::optional<BrowserProfile> mergedProfile(const std::optional<BrowserProfile>& held,
                                            const std::optional<BrowserProfile>& observed) {
    if (!held)
        return observed;
    if (observed && observed->directory == held->directory)
        return observed;
    return held;
}

} // namespace

SavedWindowIdentity SavedWindowIdentity::mergingObservation(
    const std::optional<SavedWindowIdentity>& observation) const {
    if (!observation)
        return *this;
    return SavedWindowIdentity{
        .accessibilityIdentifier =
            mergedText(accessibilityIdentifier, observation->accessibilityIdentifier),
        .document = mergedText(document, observation->document),
        .browserProfile = mergedProfile(browserProfile, observation->browserProfile),
    };
}

} // namespace wynfold
