#include "WynfoldUI/Setups/SetupsState.h"

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold::ui {

std::vector<SetupFacts> readSetupFacts(const WynfoldModel& model) {
    std::vector<SetupFacts> facts;
    for (const auto& setup : model.setups())
        facts.push_back(
            {.setup = setup,
             .matchedCount = static_cast<std::int64_t>(model.windowMatches(setup).matches.size()),
             .desktopsToCreate = model.desktopPlan(setup).creationCount()});
    return facts;
}

SetupsState readSetupsState(const WynfoldModel& model, std::vector<SetupFacts> setups) {
    return {
        .screenCount = static_cast<std::int64_t>(model.displays().size()),
        .desktopCount = model.desktopCount(),
        .isBusy = model.isBusy(),
        .hasAccessibility = model.hasAccessibility(),
        .desktopBackendAvailable = model.desktopBackendAvailable(),
        .canSaveSetup = model.canSaveSetup(),
        .canUpdateSetupFromMenu = model.canUpdateSetupFromMenu(),
        .currentSetupHasChanges = model.currentSetupHasChanges(),
        .openClosedApps = model.preferences().openClosedApps(),
        .hasRestoreResult = model.restoreResult().has_value(),
        .restoreProgress = model.restoreProgress(),
        .currentSetupID = model.currentSetupID(),
        .setups = std::move(setups),
        .connectedScreens = model.connectedScreens(),
    };
}

} // namespace wynfold::ui
