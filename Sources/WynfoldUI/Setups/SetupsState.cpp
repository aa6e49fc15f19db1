#include "WynfoldUI/Setups/SetupsState.h"

#include "Wynfold/Model/WynfoldModel.h"

#include <algorithm>
#include <map>

namespace wynfold::ui {
namespace {

// The pairs of a restore of the setup that waits in its review. They hold what matching by clues
// alone cannot know, such as which saved window a reopened app's new window stands for.
std::map<std::uint32_t, std::uint32_t> pairedByRestore(const WynfoldModel& model,
                                                       const SavedSetup& setup) {
    const auto& review = model.restoreState().restoreReview();
    if (!review || review->request().setup.id != setup.id)
        return {};
    return review->request().initial.windows;
}

} // namespace

std::vector<SetupFacts> readSetupFacts(const WynfoldModel& model, std::size_t count) {
    std::vector<SetupFacts> facts;
    const auto& setups = model.library().setups();
    for (std::size_t index = 0; index < std::min(count, setups.size()); ++index) {
        const auto& setup = setups[index];
        facts.push_back({.setup = setup,
                         .matchedCount = static_cast<std::int64_t>(
                             model.picture()
                                 .windowMatches(setup, pairedByRestore(model, setup))
                                 .matches.size()),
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
