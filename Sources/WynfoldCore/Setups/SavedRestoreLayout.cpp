#include "WynfoldCore/Setups/SavedRestoreLayout.h"

#include <algorithm>

namespace wynfold {

SavedRestoreLayout SavedRestoreLayout::make(std::vector<std::string> screenIDs,
                                            std::map<std::string, std::string> screenMapping,
                                            std::vector<SavedDesktopDestination> destinations) {
    // Plain byte order: no locale, case-sensitive.
    std::sort(screenIDs.begin(), screenIDs.end());
    return SavedRestoreLayout{std::move(screenIDs), std::move(screenMapping),
                              std::move(destinations)};
}

} // namespace wynfold
