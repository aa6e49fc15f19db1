// App recovery during a restore: bringing back the saved windows that have no live window yet.
// This is its least form. It reopens no app and requests no browser window: one pass looks at
// the windows open now and hands them to the restore, and the end names every app that still
// owes a saved window and shows none, so that the restore can say why.
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/Cancellation.h"

#include <algorithm>

namespace wynfold {
namespace {

// Records the call's time under "recovery" however the call ends.
class RecoveryTiming {
public:
    RecoveryTiming(WindowEngine& engine, platform::MonotonicClock& clock)
        : engine_(engine)
        , clock_(clock)
        , start_(clock.now()) {}
    RecoveryTiming(const RecoveryTiming&) = delete;
    RecoveryTiming& operator=(const RecoveryTiming&) = delete;
    ~RecoveryTiming() { engine_.restoreTrace().record("recovery", start_, clock_.now()); }

private:
    WindowEngine& engine_;
    platform::MonotonicClock& clock_;
    platform::Instant start_;
};

} // namespace

QCoro::Task<AppWindowRecovery> WynfoldModel::recoverSavedAppWindows(
    SavedSetup setup, ClosedApps closedApps, std::map<std::uint32_t, RestoreWindow> preserving,
    RestoreSession& session, std::function<bool()> hasPendingRestores,
    RecoveryObservation onObservation, std::stop_token token) {
    // Reopening apps, and waiting while retries are pending, come with app reopening.
    (void)closedApps;
    (void)session;
    (void)hasPendingRestores;
    const RecoveryTiming timing(*engine_, clock());
    AppWindowRecovery recovery{.preserved = std::move(preserving)};

    checkCancellation(token);
    refresh(OnboardingPreview::keep);
    auto observing = onObservation(recovery);
    auto claimed = co_await std::move(observing);

    checkCancellation(token);
    refresh(OnboardingPreview::keep);
    auto closing = onObservation(recovery);
    claimed = co_await std::move(closing);

    // Every app that still owes a saved window and shows no window at all gets its sentence.
    const auto ordinary = ordinaryWindows();
    for (const auto& assignment : setup.assignments) {
        const auto& bundleID = assignment.bundleID;
        if (bundleID.empty() || recovery.launchErrors.contains(bundleID))
            continue;
        const bool owesWindow = std::ranges::any_of(setup.assignments, [&](const auto& entry) {
            return entry.bundleID == bundleID && !claimed.contains(entry.id);
        });
        const bool showsWindow =
            std::ranges::find(ordinary, bundleID, &AppWindow::bundleID) != ordinary.end();
        if (!owesWindow || showsWindow)
            continue;
        // The first saved window of the app names it, since the groups follow setup order.
        recovery.launchErrors[bundleID] =
            assignment.appName +
            " has not made a restorable window available. Open a window in the app, then retry "
            "Restore.";
    }
    co_return recovery;
}

} // namespace wynfold
