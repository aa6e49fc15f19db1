// The one way to restore a saved setup: the checks before a restore may start, the start with
// its progress, overlay and usage event, the restore task in the model's operation slot, and the
// closing steps that publish the result whether the run finished, was stopped or could not be
// prepared. "Stop restore" cancels that task.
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

    setIsBusy(true);
    setMenuBarNotice(std::nullopt);
    setRestoreResult(std::nullopt);
    if (preferences_.showRestoreAnimation())
        restoreOverlay_.begin(setup);
    setRestoreProgress(RestoreProgress::starting(setup));
    const auto started = clock().now();
    const bool opensApps =
        opensClosedApps(setup.appOpeningPolicy.value_or(AppOpeningPolicy::useGlobal),
                        preferences_.openClosedApps());
    analytics_->enqueue(
        WynfoldAnalyticsEvent::restoreStarted,
        nlohmann::json{{"window_count", static_cast<std::int64_t>(setup.assignments.size())},
                       {"screen_count", static_cast<std::int64_t>(displays_.size())},
                       {"open_closed_apps", opensApps}});
    const auto restoring = [this, setup, started, review, origin](std::stop_token token) {
        return runRestore(setup, review, origin, started, std::move(token));
    };
    // Only a test move's roll-back can still hold the slot after it stopped being busy; then
    // nothing has started and the request ends here.
    if (!operation_.start(restoring)) {
        setRestoreProgress(std::nullopt);
        setIsBusy(false);
    }
}

bool WynfoldModel::mayRestore(const SavedSetup& setup, RestoreOrigin origin) {
    if (isBusy_ || setupEditor_)
        return false;
    if (onboarding_.isPresented() &&
        !(origin == RestoreOrigin::onboarding && onboarding_.step() == OnboardingStep::result &&
          onboarding_.savedSetupID() == setup.id))
        return false;
    if (!setupsReadable_ ||
        std::ranges::find(setups_, setup.id, &SavedSetup::id) == setups_.end()) {
        setLastError("This setup is unavailable. Reload your saved setups before restoring.");
        return false;
    }
    refresh(OnboardingPreview::renew);
    if (!hasAccessibility_) {
        setShowPermissionHelp(true);
        return false;
    }
    if (!desktopBackendAvailable_) {
        setLastError("Desktop movement is unavailable in this desktop environment.");
        return false;
    }
    if (displays_.empty()) {
        setLastError("Connect a screen before restoring a setup.");
        return false;
    }
    return true;
}

bool WynfoldModel::claimGuideRestore(const SavedSetup& setup) {
    const auto before = onboarding_;
    auto running = onboarding_;
    if (!running.beginFirstRestore(setup.id))
        return false;
    setOnboarding(std::move(running));
    // A guide record that cannot be written keeps no trace of the attempt.
    if (!persistOnboarding()) {
        setOnboarding(before);
        return false;
    }
    return true;
}

void WynfoldModel::stopRestore() {
    operation_.cancel();
    setRestoreReview(nullptr);
}

QCoro::Task<void> WynfoldModel::runRestore(SavedSetup setup, ReviewOptions review,
                                           RestoreOrigin origin, platform::Instant started,
                                           std::stop_token token) {
    setLastError(std::nullopt);
    moveTest_.setUndoSnapshot(std::nullopt);
    ModelRestoreHost host(*this);
    auto restoring = runRestorePipeline(host, *engine_, setup, review, std::move(token));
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
    if (origin == RestoreOrigin::onboarding) {
        auto progress = onboarding_;
        progress.finishFirstRestore(result);
        setOnboarding(std::move(progress));
        if (lastError_) {
            setOnboardingError(lastError_);
            setLastError(std::nullopt);
        }
        (void)persistOnboarding();
    }
    setIsBusy(false);
    setRestoreProgress(std::nullopt);
    setRestoreReview(nullptr);
    refresh(OnboardingPreview::renew);
    saveReport();
}

void WynfoldModel::publishRestoreResult(const SavedSetup& setup, RestoreResult& result) {
    if (result.restored + result.unchanged >= 1)
        setCurrentSetupID(setup.id);
    result.finishDetails(setup.assignments);
    setRestoreResult(result);
    setLastStatus(result.summary());
}

} // namespace wynfold
