/*
 * Connects the restorer and its runs to the model: setups are read from and written to the
 * library, progress and review go to the restore state, messages to the status, and a test
 * restore's outcome to the guide. Reads of setups use the library's newest list, so a run can go
 * on while its writes are still under way. The host keeps nothing but the model, so the order of
 * calls is the restorer's to keep.
 */
#include "Wynfold/Model/ModelRestorerHost.h"

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

// MARK: DesktopCleanupHost

std::optional<SavedSetup> ModelRestorerHost::currentSetup(const UUID& id) {
    // The run's own writes are in it, settled or not: what the cleanup reads of the setup is
    // its Desktops, which they do not change.
    if (const auto* found = model_.library().newestSetups().find(id))
        return *found;
    // An id that is not in the newest list, such as that of a setup deleted meanwhile, gives an
    // empty answer.
    return std::nullopt;
}

void ModelRestorerHost::setRestorePhase(RestoreOverlayPhase phase) {
    // Changes the phase alone, inside the restore state's own update, so the other progress fields
    // keep their values.
    model_.restoreState().update(
        [phase](RestoreProgress& progress) { progress.overlayPhase = phase; });
}

void ModelRestorerHost::setRestorePreparation(std::string text) {
    // The text is captured by reference, so the update has to run the change before it returns.
    model_.restoreState().update(
        [&text](RestoreProgress& progress) { progress.preparation = text; });
}

void ModelRestorerHost::addActivity(std::string title, std::string detail,
                                    std::optional<bool> succeeded) {
    model_.status().add(std::move(title), std::move(detail), succeeded);
}

// MARK: RestoreHost

bool ModelRestorerHost::opensClosedApps() const {
    return model_.preferences().openClosedApps();
}

const SetupList& ModelRestorerHost::setups() const {
    // The same list that currentSetup searches. A run that changes one setup and stores the whole
    // list must start from here, or it would write back a list without its own earlier changes.
    return model_.library().newestSetups();
}

bool ModelRestorerHost::setupsReadable() const {
    return model_.library().setupsReadable();
}

Result<void, PersistenceError> ModelRestorerHost::storeSetups(SetupList setups) {
    // The outcome is the return value here; storeSetupsBeside reports it through a callback
    // instead.
    return model_.library().persistSetups(std::move(setups));
}

void ModelRestorerHost::storeSetupsBeside(SetupList setups, SetupWriteSettled finished) {
    // Settled on the main thread, where the engine's trace is the running restore's, if any.
    model_.library().persistSetupsBeside(std::move(setups), [this, finished](bool written) {
        finished(written, *this, model_.engine().trace());
    });
}

void ModelRestorerHost::settleSetupWrites() {
    model_.library().settleSetupWrites();
}

std::optional<PersistenceError> ModelRestorerHost::latestSetupWriteFailure() const {
    return model_.library().latestWriteFailure();
}

AppReopenRecords& ModelRestorerHost::appReopenRecords() {
    // These records and the Chrome window requests belong to the restorer, while the Chrome
    // profiles come from the model itself.
    return model_.restorer().appReopenRecords();
}

ChromeWindowRequestRecords& ModelRestorerHost::chromeWindowRequests() {
    return model_.restorer().chromeWindowRequests();
}

ChromeProfileResolver& ModelRestorerHost::chromeProfiles() {
    return model_.chromeProfiles();
}

void ModelRestorerHost::checkWindowAccess() {
    model_.windowAccess().check();
}

void ModelRestorerHost::showDesktop(const std::vector<Display>& displays,
                                    const std::vector<AppWindow>& windows) {
    model_.showRestoreReading(displays, windows);
}

void ModelRestorerHost::showScreens(const std::vector<Display>& displays) {
    model_.showRestoreScreens(displays);
}

void ModelRestorerHost::updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) {
    model_.restoreState().update(change);
}

void ModelRestorerHost::setStatus(std::string status) {
    model_.status().say(std::move(status));
}

void ModelRestorerHost::countCompletedMove() {
    model_.moveTest().countCompletedMove();
}

UsageAnalytics& ModelRestorerHost::analytics() {
    return model_.analytics();
}

void ModelRestorerHost::setRestoreReview(std::shared_ptr<RestoreReviewSession> session) {
    // An empty session is the request to close the review, so opening and closing share this one
    // call.
    if (session)
        model_.restoreState().openReview(std::move(session));
    else
        model_.restoreState().closeReview();
}

// MARK: RestorerHost

WorkspaceSurroundings ModelRestorerHost::surroundings() const {
    return model_.surroundings();
}

const OnboardingProgress& ModelRestorerHost::guideProgress() const {
    return model_.guide().onboarding();
}

void ModelRestorerHost::readDesktop() {
    // Renews the guide's preview together with the picture, unlike the setup library's reading,
    // which keeps the preview.
    model_.refresh(OnboardingPreview::renew);
}

void ModelRestorerHost::openWindowAccessHelp() {
    model_.guide().openWindowAccessHelp();
}

bool ModelRestorerHost::claimTestRestore(const SavedSetup& setup) {
    return model_.guide().claimTestRestore(setup);
}

void ModelRestorerHost::finishTestRestore(const RestoreResult& result,
                                          const std::optional<std::string>& runError) {
    model_.guide().finishTestRestore(result, runError);
}

void ModelRestorerHost::restoreStarted() {
    model_.library().restoreStarted();
}

void ModelRestorerHost::beginOverlay(const SavedSetup& setup) {
    model_.restoreOverlay().begin(setup);
}

void ModelRestorerHost::forgetLastMove() {
    model_.moveTest().forgetLastMove();
}

void ModelRestorerHost::setupRestored(const UUID& setupID) {
    model_.library().setupRestored(setupID);
}

void ModelRestorerHost::saveReport() {
    model_.saveReport();
}

} // namespace wynfold
