/*
 * Reads and changes consent as a switch plus the version it was given under. A pending mark
 * carries the need for a wipe from setEnabled to needsLocalReset, until didResetLocally clears it.
 */
#include "WynfoldCore/Analytics/AnalyticsPreferences.h"

namespace wynfold {
namespace {

bool hasCurrentVersion(const UserDefaults& defaults) {
    return defaults.integer(AnalyticsPreferences::consentVersionKey) ==
           AnalyticsPreferences::consentVersion;
}

} // namespace

bool AnalyticsPreferences::isEnabled(const UserDefaults& defaults) {
    // An absent switch is not equal to true, so it reads as off.
    return hasCurrentVersion(defaults) && defaults.boolean(key) == true;
}

Result<void, PersistenceError> AnalyticsPreferences::setEnabled(bool enabled,
                                                                UserDefaults& defaults) {
    // Confirming consent that is valid and on is the only choice that keeps the client's files.
    const bool staysOn = enabled && isEnabled(defaults);
    // Turning consent off marks a wipe even if it was already off.
    if (!staysOn)
        if (auto marked = defaults.set(resetPendingKey, true); !marked)
            return marked;
    if (auto versioned = defaults.set(consentVersionKey, consentVersion); !versioned)
        return versioned;
    return defaults.set(key, enabled);
}

bool AnalyticsPreferences::needsLocalReset(const UserDefaults& defaults) {
    // Without the current version a wipe is due even with no mark, and didResetLocally does not
    // change that: only setEnabled writes the version.
    if (!hasCurrentVersion(defaults))
        return true;
    return defaults.boolean(resetPendingKey) == true;
}

Result<void, PersistenceError> AnalyticsPreferences::didResetLocally(UserDefaults& defaults) {
    if (auto removed = defaults.remove(resetPendingKey); !removed)
        return removed;
    return defaults.remove(hasSharedKey);
}

} // namespace wynfold
