// The rules for changing the list of setups: adding one, replacing or putting back its windows,
// setting its app-opening choice and renaming it. Each takes the whole list and returns the
// changed list, which shares every setup it does not change, so a refusal leaves the caller's
// list as it was; no file is touched here.
#pragma once

#include "WynfoldCore/Catalog/SetupCatalogError.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/AppOpeningPolicy.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupList.h"

#include <optional>
#include <string_view>
#include <vector>

namespace wynfold {

struct SetupCatalog {
    using Setups = SetupList;

    // Adds a setup at the end of the list, or, with `replacing`, gives that setup the new name,
    // windows, screens and time `now` in its place, forgetting its remembered restore layouts.
    // Checks, in order: the name is not blank (emptyName) and no other setup has it
    // (duplicateName), there are windows (emptyWindows), the replaced setup exists (missingSetup).
    static Result<Setups, SetupCatalogError> saving(std::string_view name,
                                                    std::vector<SavedAssignment> assignments,
                                                    std::optional<UUID> replacing,
                                                    std::vector<SavedScreen> screens,
                                                    const Setups& setups, Date now);

    // Puts back the windows, time, screens and restore layouts of `previous` (a copy kept before
    // an update) into the setup with its id; the current name and app-opening choice stay.
    static Result<Setups, SetupCatalogError> restoringComposition(const SavedSetup& previous,
                                                                  const Setups& setups);

    // A setup that follows the global setting holds no policy at all, never `useGlobal`.
    static Result<Setups, SetupCatalogError>
    settingAppOpeningPolicy(AppOpeningPolicy policy, const UUID& setupID, const Setups& setups);

    // Changes only the name; a setup may take its own name in other letter case.
    static Result<Setups, SetupCatalogError> renaming(const UUID& setupID, std::string_view name,
                                                      const Setups& setups);
};

} // namespace wynfold
