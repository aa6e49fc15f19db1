/*
 * Reads one Boolean from the defaults, falling back to off.
 */
#include "WynfoldCore/Preferences/RemoteWindowLookup.h"

namespace wynfold {

bool RemoteWindowLookup::isEnabled(const UserDefaults& defaults) {
    return defaults.boolean(key).value_or(false);
}

} // namespace wynfold
