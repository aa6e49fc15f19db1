/*
 * Fills gaps in the app's own defaults from the earlier domains, in a fixed order: appearance,
 * three Booleans, the current setup and last the flag. Each helper skips a key that already has a
 * value and returns success when there is nothing usable to copy, so missing or odd old data does
 * not hold up the flag. An error stops the run at once, and a later call goes through the same
 * steps again.
 */
#include "WynfoldCore/Preferences/AppPreferencesMigration.h"

#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

#include <algorithm>
#include <array>
#include <string>

namespace wynfold {
namespace {

constexpr std::string_view appearanceKey = "appearance";
constexpr std::array<std::string_view, 3> appearances{"system", "light", "dark"};

// The domain's value under `key` when it has the kind T; anything else counts as nothing.
template <class T>
const T* valueOf(const std::optional<DefaultsDictionary>& domain, std::string_view key) {
    // A missing domain reads like a domain without the key, so callers have one null case to
    // handle.
    if (!domain)
        return nullptr;
    const auto found = domain->find(std::string(key));
    return found == domain->end() ? nullptr : found->second.as<T>();
}

// Looks for a value of whatever kind: a mistyped value in the app's own defaults also blocks the
// copy.
bool hasValue(const UserDefaults& defaults, std::string_view key) {
    return defaults.object(key).has_value();
}

// Null fails as well as an unknown word, so the caller may dereference the pointer once this is
// true.
bool isAppearance(const std::string* text) {
    return text && std::find(appearances.begin(), appearances.end(), *text) != appearances.end();
}

Result<void, PersistenceError>
migrateAppearance(UserDefaults& defaults, const std::optional<DefaultsDictionary>& previous,
                  const std::optional<DefaultsDictionary>& original) {
    // This test comes first so that a choice made in the app itself wins over both earlier
    // domains.
    if (hasValue(defaults, appearanceKey))
        return {};
    // An unknown word in the previous domain lets the first domain's choice through.
    for (const auto* candidate : {valueOf<std::string>(previous, appearanceKey),
                                  valueOf<std::string>(original, appearanceKey)})
        if (isAppearance(candidate))
            return defaults.set(appearanceKey, *candidate);
    return {};
}

Result<void, PersistenceError> migrateBoolean(UserDefaults& defaults, std::string_view key,
                                              const std::optional<DefaultsDictionary>& previous) {
    if (hasValue(defaults, key))
        return {};
    // Tests the pointer, not the Boolean behind it, so a stored false is copied too.
    if (const auto* value = valueOf<bool>(previous, key))
        return defaults.set(key, *value);
    return {};
}

Result<void, PersistenceError>
migrateCurrentSetup(UserDefaults& defaults, const std::optional<DefaultsDictionary>& previous) {
    if (hasValue(defaults, CurrentSetupSelection::defaultsKey))
        return {};
    const auto* text = valueOf<std::string>(previous, CurrentSetupSelection::defaultsKey);
    if (!text)
        return {};
    // Text that does not parse as a UUID is dropped and counts as success.
    if (const auto id = UUID::parse(*text))
        return CurrentSetupSelection::store(id, defaults);
    return {};
}

} // namespace

Result<void, PersistenceError>
AppPreferencesMigration::migrate(UserDefaults& defaults,
                                 const std::optional<DefaultsDictionary>& previous,
                                 const std::optional<DefaultsDictionary>& original) {
    // A missing flag, or one that gives no Boolean, compares unequal to true and lets the
    // migration run.
    if (defaults.boolean(flagKey) == true)
        return {};
    if (auto done = migrateAppearance(defaults, previous, original); !done)
        return done;
    for (const auto key :
         {std::string_view("openClosedApps"), std::string_view("showRestoreAnimation"),
          automaticallyChecksForUpdatesKey})
        if (auto done = migrateBoolean(defaults, key, previous); !done)
            return done;
    if (auto done = migrateCurrentSetup(defaults, previous); !done)
        return done;
    // Must stay the last write: set earlier, it would keep a failed copy from being tried again.
    return defaults.set(flagKey, true);
}

} // namespace wynfold
