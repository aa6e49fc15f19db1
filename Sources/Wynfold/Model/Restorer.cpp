// The restore hand-off: the checks, the start, the run in the operation slot, and the closing
// steps. "Stop restore" cancels that run.
#include "Wynfold/Model/Restorer.h"

#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/MoveTest.h"
#include "Wynfold/Model/Navigation.h"
#include "Wynfold/Model/Preferences.h"
#include "Wynfold/Model/ReadingScope.h"
#include "Wynfold/Model/RestoreState.h"
#include "Wynfold/Model/RestorerHost.h"
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/WorkStatus.h"
#include "Wynfold/Overlay/RestoreOverlayController.h"
#include "Wynfold/Restore/RestorePipeline.h"
#include "WynfoldCore/Analytics/RestoreResultAnalytics.h"

#include <algorithm>
#include <chrono>

namespace wynfold {

Restorer::Restorer(Inputs inputs)
    : in_(std::move(inputs)) {}

void Restorer::restoreSetup(const SavedSetup& setup, ReviewOptions review, RestoreOrigin origin) {
    if (!mayRestore(setup, origin))
        return;
    if (origin == RestoreOrigin::onboarding && !in_.guide.claimTestRestore(setup))
        return;

    in_.status.setIsBusy(true);
    // Beside the running restore's spinner, what was said before it (a setup deleted, a move
    // undone) is no longer news.
    in_.status.setLastStatus("Restoring " + setup.name + "…");
    in_.library.restoreStarted();
    in_.state.setRestoreResult(std::nullopt);
    if (in_.preferences.showRestoreAnimation())
        in_.overlay.begin(setup);
    in_.state.setRestoreProgress(RestoreProgress::starting(setup));
    const auto started = in_.clock.now();
    const bool opensApps =
        opensClosedApps(setup.appOpeningPolicy.value_or(AppOpeningPolicy::useGlobal),
                        in_.preferences.openClosedApps());
    in_.analytics.enqueue(
        WynfoldAnalyticsEvent::restoreStarted,
        nlohmann::json{{"window_count", static_cast<std::int64_t>(setup.assignments.size())},
                       {"screen_count", static_cast<std::int64_t>(in_.picture.displays().size())},
                       {"open_closed_apps", opensApps}});
    const auto restoring = [this, setup, started, review, origin](std::stop_token token) {
        return runRestore(setup, review, origin, started, std::move(token));
    };
    // Only a test move's roll-back can still hold the slot after it stopped being busy; then
    // nothing has started and the request ends here.
    if (!in_.operation.start(restoring)) {
        in_.state.setRestoreProgress(std::nullopt);
        in_.status.setIsBusy(false);
    }
}

bool Restorer::mayRestore(const SavedSetup& setup, RestoreOrigin origin) {
    if (in_.status.isBusy() || in_.library.setupEditor())
        return false;
    const auto& onboarding = in_.guide.onboarding();
    if (onboarding.isPresented() &&
        !(origin == RestoreOrigin::onboarding && onboarding.step() == OnboardingStep::result &&
          onboarding.savedSetupID() == setup.id))
        return false;
    const auto& setups = in_.library.setups();
    if (!in_.library.setupsReadable() ||
        std::ranges::find(setups, setup.id, &SavedSetup::id) == setups.end()) {
        in_.status.setLastError(
            "This setup is unavailable. Reload your saved setups before restoring.");
        return false;
    }
    in_.refresh();
    if (!in_.picture.hasAccessibility()) {
        in_.guide.setShowPermissionHelp(true);
        return false;
    }
    if (!in_.picture.desktopBackendAvailable()) {
        in_.status.setLastError("Desktop movement is unavailable in this desktop environment.");
        return false;
    }
    if (in_.picture.displays().empty()) {
        in_.status.setLastError("Connect a screen before restoring a setup.");
        return false;
    }
    return true;
}

void Restorer::stopRestore() {
    in_.operation.cancel();
    in_.state.setRestoreReview(nullptr);
}

bool Restorer::canRestoreFromHome() const {
    const WorkspaceQuestionAsked asked;
    return !in_.status.isBusy() && in_.picture.hasAccessibility() &&
           in_.picture.desktopBackendAvailable() && !in_.picture.homeScreens().empty() &&
           !in_.library.setupEditor() && !in_.state.restoreReview() &&
           !in_.guide.onboarding().isPresented();
}

void Restorer::restoreStoredSetup(const UUID& setupID) {
    const auto& setups = in_.library.setups();
    const auto stored = std::ranges::find(setups, setupID, &SavedSetup::id);
    // A copy: the restore may replace the list it came from. A setup that is gone still goes
    // through `restoreSetup`, which tells the user so unless it ignores the request anyway.
    const auto setup = stored != setups.end() ? *stored : SavedSetup{.id = setupID};
    restoreSetup(setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
}

QCoro::Task<void> Restorer::runRestore(SavedSetup setup, ReviewOptions review, RestoreOrigin origin,
                                       platform::Instant started, std::stop_token token) {
    in_.status.setLastError(std::nullopt);
    in_.moveTest.forgetLastMove();
    RestorerHost host(*this);
    // The run reads the desktop itself from here on; the picture it starts from is the one the
    // checks before the restore just took.
    auto restoring = runRestorePipeline(
        host, in_.engine, DesktopReading(in_.engine, in_.picture.displays(), in_.picture.windows()),
        setup, review, std::move(token));
    auto outcome = co_await std::move(restoring);
    lastRestoreTrace_ = std::move(outcome.trace);

    auto& result = outcome.result;
    publishRestoreResult(setup, result);
    if (outcome.wasPrepared)
        in_.status.add((result.cancelled ? "Restore stopped: " : "Restore finished: ") + setup.name,
                       result.summary(), result.isComplete(), result);
    else
        in_.status.add((result.cancelled ? "Restore stopped: " : "Could not prepare ") + setup.name,
                       result.summary(), false, result);
    finishRestore(result, origin, started);
}

void Restorer::finishRestore(const RestoreResult& result, RestoreOrigin origin,
                             platform::Instant started) {
    const auto duration = std::chrono::duration<double>(in_.clock.now() - started).count();
    in_.analytics.enqueue(WynfoldAnalyticsEvent::restoreCompleted,
                          analyticsProperties(result, duration));
    if (origin == RestoreOrigin::onboarding)
        in_.guide.finishTestRestore(result);
    in_.status.setIsBusy(false);
    in_.state.setRestoreProgress(std::nullopt);
    in_.state.setRestoreReview(nullptr);
    in_.refresh();
    in_.saveReport();
}

void Restorer::publishRestoreResult(const SavedSetup& setup, RestoreResult& result) {
    if (result.restored + result.unchanged >= 1)
        in_.library.setupRestored(setup.id);
    result.finishDetails(setup.assignments);
    followLatestRestoreDetails(result);
    in_.state.setRestoreResult(result);
    in_.status.setLastStatus(result.summary());
}

void Restorer::followLatestRestoreDetails(const RestoreResult& result) {
    // The details page showing the latest restore moves on to the newer one; an earlier restore
    // the user opened from the Activity log stays. The log holds this run only once it has ended.
    const auto& shown = in_.navigation.restoreDetails();
    if (!shown)
        return;
    const auto& log = in_.status.activity();
    const auto latest = std::ranges::find_if(
        log, [](const ActivityEntry& entry) { return entry.restoreResult.has_value(); });
    if (latest == log.end() || *latest->restoreResult != shown->result)
        return;
    in_.navigation.showRestoreDetails(result, std::nullopt);
}

} // namespace wynfold
