/*
 * Copies what the Setups page needs out of the model into plain values that can be compared with
 * ==. The work is split over two calls: one pairs saved setups with the live windows, the other
 * wraps facts gathered earlier in fresh values for all the rest, so a caller can keep the first
 * result and repeat only the second.
 */
#include "WynfoldUI/Setups/SetupsState.h"

#include "Wynfold/Model/WynfoldModel.h"

#include <algorithm>

namespace wynfold::ui {

std::vector<SetupFacts> readSetupFacts(const WynfoldModel& model, std::size_t count) {
    std::vector<SetupFacts> facts;
    const auto& setups = model.library().setups();
    // With a count of 50, a list of 3 setups yields 3 facts and a list of 120 yields 50; an empty
    // list yields none.
    for (std::size_t index = 0; index < std::min(count, setups.size()); ++index) {
        const auto& setup = setups[index];
        facts.push_back({.setup = setup,
                         .matchedCount = static_cast<std::int64_t>(
                             model.picture().windowMatches(setup).matches.size()),
                         .desktopsToCreate = model.desktopPlan(setup).creationCount()});
    }
    return facts;
}

SetupsState readSetupsState(const WynfoldModel& model, std::vector<SetupFacts> setups) {
    return {
        .screenCount = static_cast<std::int64_t>(model.picture().displays().size()),
        .desktopCount = model.picture().desktopCount(),
        .isBusy = model.status().isBusy(),
        .hasAccessibility = model.picture().hasAccessibility(),
        .desktopBackendAvailable = model.picture().desktopBackendAvailable(),
        .canSaveSetup = model.library().canSaveSetup(),
        .canUpdateSetupFromMenu = model.library().canUpdateSetupFromMenu(),
        .currentSetupHasChanges = model.library().currentSetupHasChanges(),
        .openClosedApps = model.preferences().openClosedApps(),
        .hasRestoreResult = model.restoreState().restoreResult().has_value(),
        .restoreProgress = model.restoreState().restoreProgress(),
        .currentSetupID = model.library().currentSetupID(),
        .setups = std::move(setups),
        .connectedScreens = model.picture().connectedScreens(),
    };
}

} // namespace wynfold::ui
