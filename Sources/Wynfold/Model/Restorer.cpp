// The restore hand-off: the checks, the start, the run in the operation slot, and the closing
// steps. "Stop restore" cancels that run.
#include "Wynfold/Model/Restorer.h"

#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/Preferences.h"
#include "Wynfold/Model/RestoreState.h"
#include "Wynfold/Model/RestorerHost.h"
#include "Wynfold/Model/WorkStatus.h"
#include "Wynfold/Restore/RestorePipeline.h"
#include "WynfoldCore/Analytics/RestoreResultAnalytics.h"

#include <algorithm>
#include <chrono>

namespace wynfold {

Restorer::Restorer(Services services)
    : services_(services) {}

// Returns as soon as the run is handed to the slot, without waiting for it. An empty answer means
// that the checks passed; how the run went is told later by `publishRestoreResult` and
// `finishRestore`.
std::optional<RestoreRefusal> Restorer::restoreSetup(const SavedSetup& setup, ReviewOptions review,
                                                     RestoreOrigin origin) {
    auto& clock = services_.clock;
    auto& analytics = services_.analytics;
    auto& operation = services_.operation;
    auto& preferences = services_.preferences;
    auto& picture = services_.picture;
    auto& status = services_.status;
    auto& state = services_.state;
    auto& host = services_.host;
    if (auto refused = refusal(setup, origin)) {
        // The guide shows its test restore's refusal on its own page.
        if (refused->sentence && origin != RestoreOrigin::onboarding)
            status.alert(*refused->sentence);
        return refused;
    }
    // Claimed only after every check has passed, so a refused request never leaves the guide
    // holding a claim.
    if (origin == RestoreOrigin::onboarding && !host.claimTestRestore(setup))
        return RestoreRefusal{.reason = RestoreRefusal::Reason::guideDeclined};

    // Busy from here on. `finishRestore` ends it after a run, the branch below when the slot takes
    // no run; a new way out has to call `endWork` and `end` too.
    status.beginWork();
    host.restoreStarted();
    state.dismissResult();
    if (preferences.showRestoreAnimation())
        host.beginOverlay(setup);
    state.begin(RestoreProgress::starting(setup));
    const auto started = clock.now();
    // A setup without a policy of its own counts as `useGlobal`. The answer goes into the usage
    // event only; the run is not handed it.
    const bool opensApps = opensClosedApps(
        setup.appOpeningPolicy.value_or(AppOpeningPolicy::useGlobal), preferences.openClosedApps());
    analytics.enqueue(
        WynfoldAnalyticsEvent::restoreStarted,
        nlohmann::json{{"window_count", static_cast<std::int64_t>(setup.assignments.size())},
                       {"screen_count", static_cast<std::int64_t>(picture.displays().size())},
                       {"open_closed_apps", opensApps}});
    // Captures the setup by value, because the run goes on after this call has returned and the
    // caller's reference may be gone.
    const auto restoring = [this, setup, started, review, origin](std::stop_token token) {
        return runRestore(setup, review, origin, started, std::move(token));
    };
    // Only a test move's roll-back can still hold the slot after it stopped being busy; then
    // nothing has started and the request ends here.
    if (!operation.start(restoring)) {
        state.end();
        status.endWork();
    }
    return std::nullopt;
}

// The first check that fails decides. Without window access and without a screen, for example, the
// answer is `windowAccess` alone.
std::optional<RestoreRefusal> Restorer::refusal(const SavedSetup& setup, RestoreOrigin origin) {
    auto& picture = services_.picture;
    auto& host = services_.host;
    // Carries no sentence, so `restoreSetup` raises no alert for it.
    const RestoreRefusal ignored{.reason = RestoreRefusal::Reason::inTheWay};
    const auto around = host.surroundings();
    if (around.blocksRestore())
        return ignored;
    const auto& onboarding = host.guideProgress();
    // An open guide lets one request through: its own, from the result page, for the setup it
    // saved. If it saved setup A, a test restore of B and the user's own restore of A are both
    // ignored.
    if (around.guidePresented &&
        !(origin == RestoreOrigin::onboarding && onboarding.step() == OnboardingStep::result &&
          onboarding.savedSetupID() == setup.id))
        return ignored;
    const auto& setups = host.setups();
    if (!host.setupsReadable() ||
        std::ranges::find(setups, setup.id, &SavedSetup::id) == setups.end())
        return RestoreRefusal{
            .reason = RestoreRefusal::Reason::setupUnavailable,
            .sentence = "This setup is unavailable. Reload your saved setups before restoring."};
    // `picture` holds the last reading, so it is renewed before the three checks below. Requests
    // turned away above cost no reading.
    host.readDesktop();
    if (!picture.hasAccessibility()) {
        host.openWindowAccessHelp();
        return RestoreRefusal{.reason = RestoreRefusal::Reason::windowAccess};
    }
    if (!picture.desktopBackendAvailable())
        return RestoreRefusal{.reason = RestoreRefusal::Reason::desktopMovement,
                              .sentence =
                                  "Desktop movement is unavailable in this desktop environment."};
    if (picture.displays().empty())
        return RestoreRefusal{.reason = RestoreRefusal::Reason::noScreen,
                              .sentence = "Connect a screen before restoring a setup."};
    return std::nullopt;
}

// Only asks the run to stop. The busy state and the progress stay until the run comes back and
// `finishRestore` closes them.
void Restorer::stopRestore() {
    services_.operation.cancel();
    services_.state.closeReview();
}

// Judges by the last reading and takes no new one, so the answer can be out of date;
// `restoreSetup` checks again on a fresh reading.
bool Restorer::canRestoreFromHome() const {
    return !services_.host.surroundings().blocksRestoreFromHome() &&
           !services_.picture.homeScreens().empty();
}

void Restorer::restoreStoredSetup(const UUID& setupID, ReviewOptions review) {
    const auto& setups = services_.host.setups();
    const auto stored = std::ranges::find(setups, setupID, &SavedSetup::id);
    // A copy: the restore may replace the list it came from. A setup that is gone still goes
    // through `restoreSetup`, which tells the user so unless it ignores the request anyway.
    const auto setup = stored != setups.end() ? *stored : SavedSetup{.id = setupID};
    // The refusal can be dropped here: with the `user` origin its sentence has already been shown
    // as an alert.
    restoreSetup(setup, review, RestoreOrigin::user);
}

// The setup is taken by value, so the coroutine keeps its own copy across the `co_await`, whatever
// happens to the closure or the list it came from.
QCoro::Task<void> Restorer::runRestore(SavedSetup setup, ReviewOptions review, RestoreOrigin origin,
                                       platform::Instant started, std::stop_token token) {
    auto& engine = services_.engine;
    auto& picture = services_.picture;
    auto& status = services_.status;
    auto& host = services_.host;
    status.dismissAlert();
    host.forgetLastMove();
    // The run reads the desktop itself from here on; the picture it starts from is the one the
    // checks before the restore just took.
    auto restoring = runRestorePipeline(
        host, engine, DesktopReading(engine, picture.displays(), picture.windows()), setup, review,
        std::move(token));
    auto outcome = co_await std::move(restoring);
    // Only the trace is moved out; the error, the result and `wasPrepared` are still read below.
    lastRestoreTrace_ = std::move(outcome.trace);

    // The guide shows its test restore's error on its own page.
    if (outcome.error && origin != RestoreOrigin::onboarding)
        status.alert(*outcome.error);
    auto& result = outcome.result;
    // Comes before the activity entry, because it completes the details in `result` and the entry
    // carries that same result.
    publishRestoreResult(setup, result);
    // A prepared run counts as a success only when its result is complete: "Restore finished" can
    // still be marked as failed. A run that was never prepared is always marked so.
    if (outcome.wasPrepared)
        status.add((result.cancelled ? "Restore stopped: " : "Restore finished: ") + setup.name,
                   result.summary(), result.isComplete(), result);
    else
        status.add((result.cancelled ? "Restore stopped: " : "Could not prepare ") + setup.name,
                   result.summary(), false, result);
    finishRestore(result, outcome.error, origin, started);
}

void Restorer::finishRestore(const RestoreResult& result, const std::optional<std::string>& error,
                             RestoreOrigin origin, platform::Instant started) {
    auto& clock = services_.clock;
    auto& analytics = services_.analytics;
    auto& status = services_.status;
    auto& state = services_.state;
    auto& host = services_.host;
    // Seconds with their fraction: 2500 ms become 2.5. The count starts before the slot takes the
    // run.
    const auto duration = std::chrono::duration<double>(clock.now() - started).count();
    analytics.enqueue(WynfoldAnalyticsEvent::restoreCompleted,
                      analyticsProperties(result, duration));
    // The guide gets its result while the app still counts as busy; `endWork` comes after it.
    if (origin == RestoreOrigin::onboarding)
        host.finishTestRestore(result, error);
    status.endWork();
    state.end();
    state.closeReview();
    // Read again after the run's moves, so that the picture shows where the windows are now, and
    // before the report is written.
    host.readDesktop();
    host.saveReport();
}

void Restorer::publishRestoreResult(const SavedSetup& setup, RestoreResult& result) {
    // Windows already in place count as well: 0 restored and 3 unchanged make this the current
    // setup, 0 and 0 leave the current one alone. A stopped run is judged the same way.
    if (result.restored + result.unchanged >= 1)
        services_.host.setupRestored(setup.id);
    // Has to come before `publish`, so that the state receives the result with its details filled
    // in.
    result.finishDetails(setup.assignments);
    services_.state.publish(result);
    services_.status.say(result.summary());
}

} // namespace wynfold
