// The animation preview of the restore overlay, as the restore settings offer it.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

namespace wynfold {

// Plays the overlay with the current setup's name and apps, or with the apps of the live windows
// under a general name when no setup is current; asking again during a preview ends it.
void WynfoldModel::previewRestoreAnimation() {
    if (status_.isBusy())
        return;
    if (restoreOverlay_.isPreviewing()) {
        restoreOverlay_.dismiss();
        return;
    }
    std::vector<std::string> bundleIDs;
    std::string name = "Your workspace";
    if (const auto setup =
            CurrentSetupSelection::resolve(library_.currentSetupID(), library_.setups())) {
        name = setup->name;
        for (const auto& assignment : setup->assignments)
            bundleIDs.push_back(assignment.bundleID);
    } else {
        // One entry per window, so an app with three windows is listed three times.
        for (const auto& window : picture_.windows())
            bundleIDs.push_back(window.bundleID);
    }
    restoreOverlay_.preview(name, bundleIDs);
}

} // namespace wynfold
