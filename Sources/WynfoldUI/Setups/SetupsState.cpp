#include "WynfoldUI/Setups/SetupsState.h"

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold::ui {

std::vector<SetupFacts> readSetupFacts(const WynfoldModel& model) {
    std::vector<SetupFacts> facts;
    for (const auto& setup : model.library().setups())
        facts.push_back({.setup = setup,
                         .matchedCount = static_cast<std::int64_t>(
                             model.picture().windowMatches(setup).matches.size()),
                         .desktopsToCreate = model.desktopPlan(setup).creationCount()});
    return facts;
}

SetupsState readSetupsState(const WynfoldModel& model, std::vector<SetupFacts> setups) {
    return {
        .screenCount = static_cast<std::int64_t>(model.picture().displays().size()),
        .desktopCount = model.picture().desktopCount(),
        .isBusy = model.status().isBusy(),
        .hasAccessibility = model.picture().hasAccessibility(),
        .desktopBackendAvailable = model.picture().desktopBackendAvailable(),
        .canSaveSetup = model.canSaveSetup(),
        .canUpdateSetupFromMenu = model.canUpdateSetupFromMenu(),
        .currentSetupHasChanges = model.currentSetupHasChanges(),
        .openClosedApps = model.preferences().openClosedApps(),
        .hasRestoreResult = model.restoreState().restoreResult().has_value(),
        .restoreProgress = model.restoreState().restoreProgress(),
        .currentSetupID = model.library().currentSetupID(),
        .setups = std::move(setups),
        .connectedScreens = model.picture().connectedScreens(),
    };
}

} // namespace wynfold::ui
