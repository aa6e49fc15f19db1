// Recovery as far as it is built: it reopens no app and requests no browser window. One pass
// looks at the windows open now and hands them to the restore, and the end names every app that
// still owes a saved window and shows none, so that the restore can say why.
#include "Wynfold/Recovery/SavedAppWindowRecovery.h"

#include "Wynfold/Runtime/Cancellation.h"

#include <algorithm>

namespace wynfold {
namespace {

// Records the call's time under "recovery" however the call ends.
class RecoveryTiming {
public:
    explicit RecoveryTiming(WindowEngine& engine)
        : engine_(engine)
        , start_(engine.backend().clock().now()) {}
    RecoveryTiming(const RecoveryTiming&) = delete;
    RecoveryTiming& operator=(const RecoveryTiming&) = delete;
    ~RecoveryTiming() {
        engine_.restoreTrace().record("recovery", start_, engine_.backend().clock().now());
    }

private:
    WindowEngine& engine_;
    platform::Instant start_;
};

// Every app that still owes a saved window and shows no window at all gets its sentence.
void nameAppsWithoutWindows(AppWindowRecovery& recovery, const SavedSetup& setup,
                            const std::map<std::uint32_t, RestoreWindow>& claimed,
                            const std::vector<AppWindow>& ordinary) {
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
}

} // namespace

QCoro::Task<AppWindowRecovery> recoverSavedAppWindows(RestoreRun& run, RecoveryRequest request) {
    // Opening closed apps, and waiting while retries are pending, come with app reopening.
    const RecoveryTiming timing(run.engine);
    AppWindowRecovery recovery{.preserved = std::move(request.preserving)};

    checkCancellation(run.token);
    run.host.refresh(OnboardingPreview::keep);
    auto observing = request.onObservation(recovery);
    auto claimed = co_await std::move(observing);

    checkCancellation(run.token);
    run.host.refresh(OnboardingPreview::keep);
    auto closing = request.onObservation(recovery);
    claimed = co_await std::move(closing);

    nameAppsWithoutWindows(recovery, request.setup, claimed, run.host.ordinaryWindows());
    co_return recovery;
}

} // namespace wynfold
