// The recovery loop: a pass about every 0.4 seconds until every saved window still to come has a
// settled live window, or the deadline passes, then the verdict per app.
#include "Wynfold/Recovery/SavedAppWindowRecovery.h"

#include "Wynfold/Recovery/RecoveryPass.h"
#include "Wynfold/Runtime/Cancellation.h"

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
        engine_.trace().record("recovery", start_, engine_.backend().clock().now());
    }

private:
    WindowEngine& engine_;
    platform::Instant start_;
};

} // namespace

QCoro::Task<AppWindowRecovery> recoverSavedAppWindows(RestoreRun& run, RecoveryRequest request) {
    const RecoveryTiming timing(run.engine);
    RecoveryPass pass(run, request);
    // At least one pass runs, since the deadline is tested before each.
    while (!pass.deadlinePassed()) {
        auto looking = pass.lookAround();
        co_await std::move(looking);
        auto checking = pass.checkOneWindow();
        co_await std::move(checking);
        pass.openApps();
        pass.requestBrowserWindows();
        auto observing = pass.observe();
        co_await std::move(observing);
        auto reopening = pass.reopenInForeground();
        co_await std::move(reopening);
        pass.checkSettled();
        if (pass.isReady())
            break;
        auto waiting = pass.waitForNextPass();
        co_await std::move(waiting);
    }
    auto finishing = pass.finish();
    co_return co_await std::move(finishing);
}

} // namespace wynfold
