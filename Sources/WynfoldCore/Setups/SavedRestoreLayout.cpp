#include "WynfoldCore/Setups/SavedRestoreLayout.h"

#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>

namespace wynfold {

SavedRestoreLayout SavedRestoreLayout::make(std::vector<std::string> screenIDs,
                                            std::map<std::string, std::string> screenMapping,
                                            std::vector<SavedDesktopDestination> destinations) {
    // Plain text order (no locale, case-sensitive), so the same screens give the same list.
    std::sort(screenIDs.begin(), screenIDs.end(), PlainTextLess{});
    return SavedRestoreLayout{std::move(screenIDs), std::move(screenMapping),
                              std::move(destinations)};
}

} // namespace wynfold
