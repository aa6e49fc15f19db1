// The user's choice whether the updater checks for new versions by itself, in the user defaults.
// The updater reads it when it is made, so the choice outlives the process; the one-time
// migration carries it over from the earlier domain under the same key.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <optional>
#include <string_view>

namespace wynfold {

struct UpdatePreferences {
    // A Boolean, written only when the user turns automatic checks on or off.
    static constexpr std::string_view automaticallyChecksKey = "automaticallyChecksForUpdates";

    // The stored choice; absent when there is none, or when the value is not a Boolean, so
    // that a damaged setting counts as never chosen rather than as either answer.
    static std::optional<bool> automaticallyChecks(const UserDefaults& defaults);
    static Result<void, PersistenceError> setAutomaticallyChecks(bool checks,
                                                                 UserDefaults& defaults);
};

} // namespace wynfold
