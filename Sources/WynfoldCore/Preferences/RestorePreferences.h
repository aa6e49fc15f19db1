// The user's global preference on reopening closed apps during a restore, in the user defaults.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <string_view>

namespace wynfold {

struct RestorePreferences {
    // A Boolean; reopening is on unless it is stored as false.
    static constexpr std::string_view openClosedAppsKey = "openClosedApps";

    // Anything but a stored Boolean (nothing, or a value of another kind such as the text "NO")
    // counts as on: a damaged setting must not quietly leave the user's apps closed.
    static bool opensClosedApps(const UserDefaults& defaults);
    static Result<void, PersistenceError> setOpensClosedApps(bool opens, UserDefaults& defaults);
};

} // namespace wynfold
