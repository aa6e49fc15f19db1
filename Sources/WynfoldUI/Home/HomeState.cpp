#include "WynfoldUI/Home/HomeState.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

namespace wynfold::ui {

std::optional<SavedSetup> HomeState::activeSetup() const {
    return CurrentSetupSelection::resolve(currentSetupID, setups);
}

HomeState readHomeState(const WynfoldModel& model) {
    return HomeState{.setups = model.setups(),
                     .currentSetupID = model.currentSetupID(),
                     .isBusy = model.isBusy(),
                     .hasAccessibility = model.hasAccessibility(),
                     .desktopBackendAvailable = model.desktopBackendAvailable(),
                     .setupChangeTracker = model.setupChangeTracker(),
                     .currentSetupHasChanges = model.currentSetupHasChanges(),
                     .restoreProgress = model.restoreProgress(),
                     .restoreResult = model.restoreResult(),
                     .canSaveSetup = model.canSaveSetup(),
                     .canUpdateSetupFromMenu = model.canUpdateSetupFromMenu(),
                     .canRestoreFromHome = model.canRestoreFromHome(),
                     .homeScreens = model.homeScreens()};
}

} // namespace wynfold::ui
