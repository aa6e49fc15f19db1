// The screen and Desktop choices of the restores on one combination of connected screens.
#pragma once

#include "WynfoldCore/Setups/SavedDesktopDestination.h"

#include <map>
#include <string>
#include <vector>

namespace wynfold {

struct SavedRestoreLayout {
    // Display ids of the screens connected during the restore; ascending plain text order
    // when made by `make`, the stored order when read from a file.
    std::vector<std::string> screenIDs;
    // Saved screen id to the connected screen id it was restored to.
    std::map<std::string, std::string> screenMapping;
    std::vector<SavedDesktopDestination> destinations;

    // Sorts the screen ids so that layouts for the same screens compare equal.
    static SavedRestoreLayout make(std::vector<std::string> screenIDs,
                                   std::map<std::string, std::string> screenMapping,
                                   std::vector<SavedDesktopDestination> destinations);

    bool operator==(const SavedRestoreLayout&) const = default;
};

} // namespace wynfold
