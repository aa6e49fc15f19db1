/*
 * Reads and writes one Boolean under a shared key; the fallback to on is applied at reading and is
 * not stored.
 */
#include "WynfoldCore/Preferences/RestorePreferences.h"

namespace wynfold {

bool RestorePreferences::opensClosedApps(const UserDefaults& defaults) {
    return defaults.boolean(openClosedAppsKey).value_or(true);
}

Result<void, PersistenceError> RestorePreferences::setOpensClosedApps(bool opens,
                                                                      UserDefaults& defaults) {
    return defaults.set(openClosedAppsKey, opens);
}

} // namespace wynfold
