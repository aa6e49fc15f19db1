// The remembered current setup: its id kept in the user defaults across launches, and the rule
// that turns the id into a setup of the list.
#pragma once

#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace wynfold {

struct CurrentSetupSelection {
    // Holds the id in its canonical upper-case form; no key when there is no current setup.
    static constexpr std::string_view defaultsKey = "currentSetupID";

    // Absent when the key is missing or does not hold a UUID text (either case is read).
    static std::optional<UUID> storedID(const UserDefaults& defaults);

    // Writes the id upper case, or removes the key for no id. Fails only when the defaults
    // file cannot be written; the stored value is then unchanged.
    static Result<void, PersistenceError> store(const std::optional<UUID>& id,
                                                UserDefaults& defaults);

    // With an id, the setup that has it, never another one. Without an id, the only setup when
    // there is exactly one. Shared with the list, not copied: views ask on every change.
    static std::shared_ptr<const SavedSetup> resolve(const std::optional<UUID>& id,
                                                     const SetupList& setups);
};

} // namespace wynfold
