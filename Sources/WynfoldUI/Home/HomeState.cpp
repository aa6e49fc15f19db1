/*
 * Copies the model's library, status, picture and restore values into one HomeState, whose active
 * setup is then worked out from that copy without going back to the model.
 */
#include "WynfoldUI/Home/HomeState.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

namespace wynfold::ui {

std::shared_ptr<const SavedSetup> HomeState::activeSetup() const {
    return CurrentSetupSelection::resolve(currentSetupID, setups);
}

// Designated initialisers must follow the order in which HomeState declares its fields. A new
// field needs a line here too: left out, it silently keeps its default, which for hasAccessibility
// would be true.
HomeState readHomeState(const WynfoldModel& model) {
    return HomeState{.setups = model.library().setups(),
                     .currentSetupID = model.library().currentSetupID(),
                     .isBusy = model.status().isBusy(),
                     .hasAccessibility = model.picture().hasAccessibility(),
                     .desktopBackendAvailable = model.picture().desktopBackendAvailable(),
                     .setupChangeTracker = model.library().setupChangeTracker(),
                     .currentSetupHasChanges = model.library().currentSetupHasChanges(),
                     .restoreProgress = model.restoreState().restoreProgress(),
                     .restoreResult = model.restoreState().restoreResult(),
                     .canSaveSetup = model.library().canSaveSetup(),
                     .canUpdateSetupFromMenu = model.library().canUpdateSetupFromMenu(),
                     .canRestoreFromHome = model.restorer().canRestoreFromHome(),
                     .homeScreens = model.picture().homeScreens()};
}

} // namespace wynfold::ui
