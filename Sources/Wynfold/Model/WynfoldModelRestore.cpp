// The one way to restore a saved setup: the checks before a restore may start, the start with
// its progress, overlay and usage event, the restore task in the model's operation slot, and the
// closing steps that publish the result whether the run finished, was stopped or could not be
// prepared. "Stop restore" cancels that task.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/ModelRestoreHost.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Restore/RestorePipeline.h"
#include "WynfoldCore/Analytics/RestoreResultAnalytics.h"

#include <chrono>

namespace wynfold {

void WynfoldModel::restoreSetup(const SavedSetup& setup, ReviewOptions review,
                                RestoreOrigin origin) {
    if (!mayRestore(setup, origin))
        return;
    if (origin == RestoreOrigin::onboarding && !claimGuideRestore(setup))
        return;

    status_.setIsBusy(true);
    // Beside the running restore's spinner, what was said before it (a setup deleted, a move
    // undone) is no longer news.
    status_.setLastStatus("Restoring " + setup.name + "…");
    library_.restoreStarted();
    restoreState_.setRestoreResult(std::nullopt);
    if (preferences_.showRestoreAnimation())
        restoreOverlay_.begin(setup);
    restoreState_.setRestoreProgress(RestoreProgress::starting(setup));
    const auto started = clock().now();
    const bool opensApps =
        opensClosedApps(setup.appOpeningPolicy.value_or(AppOpeningPolicy::useGlobal),
                        preferences_.openClosedApps());
    analytics_->enqueue(
        WynfoldAnalyticsEvent::restoreStarted,
        nlohmann::json{{"window_count", static_cast<std::int64_t>(setup.assignments.size())},
                       {"screen_count", static_cast<std::int64_t>(picture_.displays().size())},
                       {"open_closed_apps", opensApps}});
    const auto restoring = [this, setup, started, review, origin](std::stop_token token) {
        return runRestore(setup, review, origin, started, std::move(token));
    };
    // Only a test move's roll-back can still hold the slot after it stopped being busy; then
    // nothing has started and the request ends here.
    if (!operation_.start(restoring)) {
        restoreState_.setRestoreProgress(std::nullopt);
        status_.setIsBusy(false);
    }
}

bool WynfoldModel::mayRestore(const SavedSetup& setup, RestoreOrigin origin) {
    if (status_.isBusy() || library_.setupEditor())
        return false;
    if (guide_.onboarding().isPresented() &&
        !(origin == RestoreOrigin::onboarding &&
          guide_.onboarding().step() == OnboardingStep::result &&
          guide_.onboarding().savedSetupID() == setup.id))
        return false;
    if (!library_.setupsReadable() ||
        std::ranges::find(library_.setups(), setup.id, &SavedSetup::id) ==
            library_.setups().end()) {
        status_.setLastError(
            "This setup is unavailable. Reload your saved setups before restoring.");
        return false;
    }
    refresh(OnboardingPreview::renew);
    if (!picture_.hasAccessibility()) {
        guide_.setShowPermissionHelp(true);
        return false;
    }
    if (!picture_.desktopBackendAvailable()) {
        status_.setLastError("Desktop movement is unavailable in this desktop environment.");
        return false;
    }
    if (picture_.displays().empty()) {
        status_.setLastError("Connect a screen before restoring a setup.");
        return false;
    }
    return true;
}

bool WynfoldModel::claimGuideRestore(const SavedSetup& setup) {
    return guide_.claimTestRestore(setup);
}

void WynfoldModel::stopRestore() {
    operation_.cancel();
    restoreState_.setRestoreReview(nullptr);
}

QCoro::Task<void> WynfoldModel::runRestore(SavedSetup setup, ReviewOptions review,
                                           RestoreOrigin origin, platform::Instant started,
                                           std::stop_token token) {
    status_.setLastError(std::nullopt);
    moveTest_.forgetLastMove();
    ModelRestoreHost host(*this);
    // The run reads the desktop itself from here on; the picture it starts from is the one the
    // checks before the restore just took.
    auto restoring = runRestorePipeline(
        host, *engine_, DesktopReading(*engine_, picture_.displays(), picture_.windows()), setup,
        review, std::move(token));
    auto outcome = co_await std::move(restoring);
    lastRestoreTrace_ = std::move(outcome.trace);

    auto& result = outcome.result;
    publishRestoreResult(setup, result);
    if (outcome.wasPrepared)
        add((result.cancelled ? "Restore stopped: " : "Restore finished: ") + setup.name,
            result.summary(), result.isComplete(), result);
    else
        add((result.cancelled ? "Restore stopped: " : "Could not prepare ") + setup.name,
            result.summary(), false, result);
    finishRestore(result, origin, started);
}

void WynfoldModel::finishRestore(const RestoreResult& result, RestoreOrigin origin,
                                 platform::Instant started) {
    const auto duration = std::chrono::duration<double>(clock().now() - started).count();
    analytics_->enqueue(WynfoldAnalyticsEvent::restoreCompleted,
                        analyticsProperties(result, duration));
    if (origin == RestoreOrigin::onboarding)
        guide_.finishTestRestore(result);
    status_.setIsBusy(false);
    restoreState_.setRestoreProgress(std::nullopt);
    restoreState_.setRestoreReview(nullptr);
    refresh(OnboardingPreview::renew);
    saveReport();
}

void WynfoldModel::publishRestoreResult(const SavedSetup& setup, RestoreResult& result) {
    if (result.restored + result.unchanged >= 1)
        library_.setupRestored(setup.id);
    result.finishDetails(setup.assignments);
    followLatestRestoreDetails(result);
    restoreState_.setRestoreResult(result);
    status_.setLastStatus(result.summary());
}

void WynfoldModel::followLatestRestoreDetails(const RestoreResult& result) {
    // The details page showing the latest restore moves on to the newer one; an earlier restore
    // the user opened from the Activity log stays. The log holds this run only once it has ended.
    const auto& shown = navigation_.restoreDetails();
    if (!shown)
        return;
    const auto& log = status_.activity();
    const auto latest = std::ranges::find_if(
        log, [](const ActivityEntry& entry) { return entry.restoreResult.has_value(); });
    if (latest == log.end() || *latest->restoreResult != shown->result)
        return;
    navigation_.showRestoreDetails(result, std::nullopt);
}

} // namespace wynfold
