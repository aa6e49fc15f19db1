/*
 * Passes the restore pipeline's requests on to the parts of the model behind `in_`: the library,
 * the restore state, the status, the guide, the preferences and the move test. It keeps nothing
 * itself. Reading the list first settles writes still under way, because the library takes over a
 * new list only once it has been written.
 */
#include "Wynfold/Model/RestorerHost.h"

#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/MoveTest.h"
#include "Wynfold/Model/Preferences.h"
#include "Wynfold/Model/RestoreState.h"
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/WorkStatus.h"

namespace wynfold {

// Returns a copy, so the caller's setup stays as it is when the list is replaced later. Empty when
// no setup has this id.
std::optional<SavedSetup> RestorerHost::currentSetup(const UUID& id) {
    in_.library.settleSetupWrites();
    if (const auto* found = in_.library.setups().find(id))
        return *found;
    return std::nullopt;
}

void RestorerHost::setRestorePhase(RestoreOverlayPhase phase) {
    in_.state.updateRestoreProgress(
        [phase](RestoreProgress& progress) { progress.overlayPhase = phase; });
}

void RestorerHost::setRestorePreparation(std::string text) {
    in_.state.updateRestoreProgress(
        [&text](RestoreProgress& progress) { progress.preparation = text; });
}

void RestorerHost::addActivity(std::string title, std::string detail,
                               std::optional<bool> succeeded) {
    // A failed write's entry comes before the entries of what the run did after it.
    in_.library.settleSetupWrites();
    in_.status.add(std::move(title), std::move(detail), succeeded);
}

bool RestorerHost::opensClosedApps() const {
    return in_.preferences.openClosedApps();
}

const SetupList& RestorerHost::setups() const {
    // The list as the file has it, the write handed over last included.
    in_.library.settleSetupWrites();
    return in_.library.setups();
}

bool RestorerHost::setupsReadable() const {
    return in_.library.setupsReadable();
}

// Waits for earlier writes and then for its own. After a failure the library keeps its old list.
Result<void, PersistenceError> RestorerHost::storeSetups(SetupList setups) {
    return in_.library.persistSetups(std::move(setups));
}

// Does not wait for the disk. With A being written and B waiting, a new list C replaces B, and the
// callers of both B and C learn how C's write went. An unreadable library calls `finished(false)`
// at once.
void RestorerHost::storeSetupsBeside(SetupList setups, std::function<void(bool)> finished) {
    in_.library.persistSetupsBeside(std::move(setups), std::move(finished));
}

void RestorerHost::settleSetupWrites() {
    in_.library.settleSetupWrites();
}

void RestorerHost::checkWindowAccess() {
    in_.guide.checkPermissionStatus();
}

void RestorerHost::updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) {
    in_.state.updateRestoreProgress(change);
}

void RestorerHost::setStatus(std::string status) {
    in_.status.setLastStatus(std::move(status));
}

void RestorerHost::showError(std::string sentence) {
    in_.status.setLastError(std::move(sentence));
}

void RestorerHost::countCompletedMove() {
    in_.moveTest.countCompletedMove();
}

void RestorerHost::setRestoreReview(std::shared_ptr<RestoreReviewSession> session) {
    in_.state.setRestoreReview(std::move(session));
}

} // namespace wynfold
