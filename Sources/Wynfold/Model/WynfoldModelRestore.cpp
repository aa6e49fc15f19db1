// The one way to restore a saved setup: the checks before a restore may start, the start with
// its progress, overlay and usage event, the restore task in the model's operation slot, and the
// closing steps that publish the result whether the run finished, was stopped or could not be
// prepared. "Stop restore" cancels that task.
#include "Wynfold/MissionControl/DesktopCleanup.h"
#include "Wynfold/MissionControl/DesktopCleanupHost.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/FailureText.h"
#include "WynfoldCore/Analytics/RestoreResultAnalytics.h"

#include <chrono>

namespace wynfold {
namespace {

// The Desktop cleanup reports to the model through its progress and activity log.
class ModelCleanupHost final : public DesktopCleanupHost {
public:
    explicit ModelCleanupHost(WynfoldModel& model)
        : model_(model) {}

    std::optional<SavedSetup> currentSetup(const UUID& id) override {
        const auto& setups = model_.setups();
        const auto found = std::ranges::find(setups, id, &SavedSetup::id);
        if (found == setups.end())
            return std::nullopt;
        return *found;
    }
    std::vector<SavedScreen> connectedScreens() override { return model_.connectedScreens(); }
    void setRestorePhase(RestoreOverlayPhase phase) override {
        model_.updateRestoreProgress(
            [phase](RestoreProgress& progress) { progress.overlayPhase = phase; });
    }
    void setRestorePreparation(std::string text) override {
        model_.updateRestoreProgress(
            [&text](RestoreProgress& progress) { progress.preparation = text; });
    }
    void addActivity(std::string title, std::string detail,
                     std::optional<bool> succeeded) override {
        model_.add(std::move(title), std::move(detail), succeeded);
    }

private:
    WynfoldModel& model_;
};

bool opensClosedApps(const SavedSetup& setup, bool globalSetting) {
    switch (setup.appOpeningPolicy.value_or(AppOpeningPolicy::useGlobal)) {
    case AppOpeningPolicy::always:
        return true;
    case AppOpeningPolicy::never:
        return false;
    case AppOpeningPolicy::useGlobal:
        break;
    }
    return globalSetting;
}

} // namespace

void WynfoldModel::restoreSetup(const SavedSetup& setup, bool reviewOptions, bool fromOnboarding) {
    if (isBusy_ || setupEditor_)
        return;
    if (onboarding_.isPresented() &&
        !(fromOnboarding && onboarding_.step() == OnboardingStep::result &&
          onboarding_.savedSetupID() == setup.id))
        return;
    if (!setupsReadable_ ||
        std::ranges::find(setups_, setup.id, &SavedSetup::id) == setups_.end()) {
        setLastError("This setup is unavailable. Reload your saved setups before restoring.");
        return;
    }
    refresh(true);
    if (!hasAccessibility_) {
        setShowPermissionHelp(true);
        return;
    }
    if (!desktopBackendAvailable_) {
        setLastError("Desktop movement is unavailable on this desktop.");
        return;
    }
    if (displays_.empty()) {
        setLastError("Connect a screen before restoring a setup.");
        return;
    }
    if (fromOnboarding) {
        const auto before = onboarding_;
        auto running = onboarding_;
        if (!running.beginFirstRestore(setup.id))
            return;
        setOnboarding(std::move(running));
        // A guide record that cannot be written keeps no trace of the attempt.
        if (!persistOnboarding()) {
            setOnboarding(before);
            return;
        }
    }

    setIsBusy(true);
    setMenuBarNotice(std::nullopt);
    setRestoreResult(std::nullopt);
    if (showRestoreAnimation_)
        restoreOverlay_.begin(setup);
    setRestoreProgress(RestoreProgress::starting(setup));
    const auto started = clock().now();
    analytics_->enqueue(
        WynfoldAnalyticsEvent::restoreStarted,
        nlohmann::json{{"window_count", static_cast<std::int64_t>(setup.assignments.size())},
                       {"screen_count", static_cast<std::int64_t>(displays_.size())},
                       {"open_closed_apps", opensClosedApps(setup, openClosedApps_)}});
    const auto restoring = [this, setup, started, reviewOptions,
                            fromOnboarding](std::stop_token token) {
        return runRestore(setup, reviewOptions, fromOnboarding, started, std::move(token));
    };
    // Only a test move's roll-back can still hold the slot after it stopped being busy; then
    // nothing has started and the request ends here.
    if (!operation_.start(restoring)) {
        setRestoreProgress(std::nullopt);
        setIsBusy(false);
    }
}

void WynfoldModel::stopRestore() {
    operation_.cancel();
    setRestoreReview(std::nullopt);
}

QCoro::Task<void> WynfoldModel::runRestore(SavedSetup setup, bool reviewOptions,
                                           bool fromOnboarding, platform::Instant started,
                                           std::stop_token token) {
    setLastError(std::nullopt);
    setUndoSnapshot(std::nullopt);
    std::vector<std::string> screenIDs;
    for (const auto& screen : connectedScreens())
        screenIDs.push_back(screen.id);
    RestoreSession session(setup, std::move(screenIDs), engine_->desktopSessionID());
    engine_->restoreTrace.emplace(clock().now());

    std::optional<PreparedRestore> prepared;
    std::exception_ptr preparationFailure;
    try {
        auto preparing = preparePortableRestore(setup, reviewOptions, session, token);
        prepared = co_await std::move(preparing);
    } catch (...) {
        preparationFailure = std::current_exception();
    }

    if (prepared) {
        auto finishing = finishPreparedRestore(*prepared, setup, session, token);
        co_await std::move(finishing);
        session.result.cancelled = token.stop_requested();
        auto result = session.result;
        ModelCleanupHost host(*this);
        auto cleaning = cleanUpDesktops(*engine_, host, *prepared, setup, result, token);
        co_await std::move(cleaning);
        session.result = std::move(result);
        session.result.cancelled = token.stop_requested();
        publishRestoreResult(setup, session.result);
        add((session.result.cancelled ? "Restore stopped: " : "Restore finished: ") + setup.name,
            session.result.summary(), session.result.isComplete(), session.result);
    } else {
        if (token.stop_requested() || isCancellation(preparationFailure)) {
            session.result.cancelled = true;
        } else {
            session.result.cancelled = false;
            const auto text = failureDescription(
                preparationFailure, "The restore could not be prepared. Try Restore again.");
            session.result.preparationError = text;
            setLastError(text);
        }
        auto waiting = finishPendingRestores(setup, session, token);
        co_await std::move(waiting);
        publishRestoreResult(setup, session.result);
        add((session.result.cancelled ? "Restore stopped: " : "Could not prepare ") + setup.name,
            session.result.summary(), false, session.result);
    }

    if (engine_->restoreTrace)
        engine_->restoreTrace->finish(clock().now());
    const auto duration = std::chrono::duration<double>(clock().now() - started).count();
    analytics_->enqueue(WynfoldAnalyticsEvent::restoreCompleted,
                        analyticsProperties(session.result, duration));
    if (fromOnboarding) {
        auto progress = onboarding_;
        progress.finishFirstRestore(session.result);
        setOnboarding(std::move(progress));
        if (lastError_) {
            setOnboardingError(lastError_);
            setLastError(std::nullopt);
        }
        (void)persistOnboarding();
    }
    setIsBusy(false);
    setRestoreProgress(std::nullopt);
    setRestoreReview(std::nullopt);
    setRestoreReviewAnswer(std::nullopt);
    refresh(true);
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
