// One saved window layout: a named list of saved windows plus what restores remembered.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/AppOpeningPolicy.h"
#include "WynfoldCore/Setups/SavedAssignment.h"
#include "WynfoldCore/Setups/SavedRestoreLayout.h"
#include "WynfoldCore/Setups/SavedScreen.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct SavedSetup {
    UUID id;          // stays the same for the life of the setup, also when windows are replaced
    std::string name; // trimmed and unique among the setups, ignoring case and diacritics
    Date savedAt;     // when the windows were last saved
    std::vector<SavedAssignment> assignments; // the saved windows, in capture order
    // The screens connected at save time, in the app model's display order.
    std::optional<std::vector<SavedScreen>> screens;
    // Choices remembered by earlier restores, one per combination of connected screens.
    std::optional<std::vector<SavedRestoreLayout>> restoreLayouts;
    // Absent means: follow the global setting.
    std::optional<AppOpeningPolicy> appOpeningPolicy;

    // A new setup with a new random id, saved at `now`, taking name and windows unchecked.
    static SavedSetup created(std::string name, std::vector<SavedAssignment> assignments,
                              Date now) {
        return SavedSetup{.id = UUID::random(),
                          .name = std::move(name),
                          .savedAt = now,
                          .assignments = std::move(assignments)};
    }

    bool operator==(const SavedSetup&) const = default;
};

} // namespace wynfold
