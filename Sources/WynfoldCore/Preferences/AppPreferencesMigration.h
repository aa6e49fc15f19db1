// The one-time copy of the settings that still matter from the product's two earlier preference
// domains into its own user defaults, never overwriting a value already set there.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Preferences/UpdatePreferences.h"
#include "WynfoldCore/Storage/DefaultsValue.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <optional>
#include <string_view>

namespace wynfold {

struct AppPreferencesMigration {
    // True in the app's own defaults once the migration has run.
    static constexpr std::string_view flagKey = "didMigrateAppWynfoldPreferences";
    // The domain of the product's previous app id: every setting is taken from here.
    static constexpr std::string_view previousDomain = "com.velloran.wynfold";
    // The domain of the product's first app id: only "appearance" is taken from here.
    static constexpr std::string_view originalDomain = "app.wynfold.Wynfold";
    // Whether the updater checks for updates by itself (a Boolean), where the updater keeps it.
    static constexpr std::string_view automaticallyChecksForUpdatesKey =
        UpdatePreferences::automaticallyChecksKey;

    // Copies what the app's own defaults lack, each value only when it has the kind the key
    // expects, then sets the flag; does nothing once the flag is true. `previous` and `original`
    // are the earlier domains' values, absent when a domain does not exist; they are only read.
    // When a write fails the flag stays unset, so the next start finishes the copy; values
    // already copied are then kept, as any value already set is.
    static Result<void, PersistenceError>
    migrate(UserDefaults& defaults, const std::optional<DefaultsDictionary>& previous,
            const std::optional<DefaultsDictionary>& original);
};

} // namespace wynfold
