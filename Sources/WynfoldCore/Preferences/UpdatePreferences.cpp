/*
 * Reads and writes one Boolean under a shared key, handing a missing choice on as absent so that
 * the caller picks the default.
 */
#include "WynfoldCore/Preferences/UpdatePreferences.h"

namespace wynfold {

std::optional<bool> UpdatePreferences::automaticallyChecks(const UserDefaults& defaults) {
    return defaults.boolean(automaticallyChecksKey);
}

Result<void, PersistenceError> UpdatePreferences::setAutomaticallyChecks(bool checks,
                                                                         UserDefaults& defaults) {
    return defaults.set(automaticallyChecksKey, checks);
}

} // namespace wynfold
