/*
 * Looks up saved setups for the restore pipeline and carries its progress, activity, setup writes
 * and move count back into the model, with no state of its own.
 */
#include "Wynfold/Model/ModelRestoreHost.h"

#include <algorithm>

namespace wynfold {

std::optional<SavedSetup> ModelRestoreHost::currentSetup(const UUID& id) {
    // A found setup is returned as a copy; an id the library does not hold gives an empty answer.
    if (const auto* found = model_.library().setups().find(id))
        return *found;
    return std::nullopt;
}

void ModelRestoreHost::setRestorePhase(RestoreOverlayPhase phase) {
    model_.restoreState().updateRestoreProgress(
        [phase](RestoreProgress& progress) { progress.overlayPhase = phase; });
}

void ModelRestoreHost::setRestorePreparation(std::string text) {
    // The text is captured by reference, so the change has to run before this call returns.
    model_.restoreState().updateRestoreProgress(
        [&text](RestoreProgress& progress) { progress.preparation = text; });
}

void ModelRestoreHost::addActivity(std::string title, std::string detail,
                                   std::optional<bool> succeeded) {
    model_.add(std::move(title), std::move(detail), succeeded);
}

Result<void, PersistenceError> ModelRestoreHost::storeSetups(SetupList setups) {
    return model_.library().persistSetups(std::move(setups));
}

void ModelRestoreHost::countCompletedMove() {
    model_.moveTest().countCompletedMove();
}

} // namespace wynfold
