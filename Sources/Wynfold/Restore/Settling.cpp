#include "Wynfold/Restore/Settling.h"

#include "Wynfold/Restore/FailureRollback.h"
#include "Wynfold/Restore/PendingWaits.h"
#include "Wynfold/Restore/WindowMoveLoop.h"
#include "Wynfold/Runtime/Sleep.h"

namespace wynfold {
namespace {

constexpr double settlingLimit = 8;      // seconds from the start of settling
constexpr double startupQuietPeriod = 3; // seconds a started app's window must stay put
constexpr auto settlingPollStep = platform::seconds(0.2);

// Nothing is left to settle: no window waits for a new match or a check that passes, and no
// started app's window has been in place for less than the quiet period.
bool isSettled(const RestoreRun& run) {
    const auto& session = run.session;
    const bool startupSettling =
        session.queue.hasSettlingCompletions(session.startupBundles, run.now(), startupQuietPeriod);
    return session.needsRematch.empty() && session.unverifiedSuccesses.empty() && !startupSettling;
}

// Finds the live windows that replaced restored ones and restores them.
QCoro::Task<void> restoreReplacements(RestoreRun& run, const SavedSetup& setup) {
    run.refresh();
    const auto windows = run.desktop.ordinaryWindows();
    std::vector<RestoreWindow> identities;
    for (const auto& window : windows)
        identities.push_back(window.restoreIdentity());
    PreparedRestore replacements{
        .entries = run.session.replacementEntries(setup, windows,
                                                  run.commandLines(setup.assignments, identities))};
    auto replacing = restorePreparedWindows(run, std::move(replacements), setup);
    co_await std::move(replacing);
    auto pending = finishPendingRestores(run, setup);
    co_await std::move(pending);
}

// Checks again and restores replacements every 0.2 seconds until all is settled, the limit has
// passed, the restore stops or the run has a stop reason.
QCoro::Task<void> settle(RestoreRun& run, const SavedSetup& setup) {
    const auto start = run.clock().now();
    while (!run.token.stop_requested() && !run.session.result.preparationError) {
        run.revalidateRestoredWindows();
        if (isSettled(run) || run.clock().now() - start >= platform::seconds(settlingLimit))
            break;
        if (!run.session.needsRematch.empty()) {
            auto replacing = restoreReplacements(run, setup);
            co_await std::move(replacing);
        }
        try {
            co_await sleep(run.clock(), settlingPollStep, run.token);
        } catch (const CancellationError&) {
            break;
        }
    }
}

// The final verification: a line for every window still unmatched or unverified.
void recordUnsettledWindows(RestoreSession& session) {
    for (const auto number : session.needsRematch) {
        const auto destination = session.destinations.find(number);
        if (destination == session.destinations.end())
            continue;
        session.result.skipped += 1;
        session.result.record(destination->second.assignment, RestoreResultCategory::unavailable,
                              "The app replaced its window, but a replacement could not be "
                              "matched safely. Try Restore again once its windows are ready.",
                              number);
    }
    for (const auto number : session.unverifiedSuccesses) {
        const auto destination = session.destinations.find(number);
        if (destination == session.destinations.end())
            continue;
        session.result.withdrawSuccess(number);
        session.result.failed += 1;
        session.result.record(destination->second.assignment, RestoreResultCategory::incomplete,
                              "This desktop environment could not verify this window at the end of "
                              "restore. Try Restore again.",
                              number);
    }
}

} // namespace

QCoro::Task<void> finishPreparedRestore(RestoreRun& run, PreparedRestore prepared,
                                        SavedSetup setup) {
    auto moving = restorePreparedWindows(run, std::move(prepared), setup);
    co_await std::move(moving);
    auto waiting = finishPendingRestores(run, setup);
    co_await std::move(waiting);
    auto settling = settle(run, setup);
    co_await std::move(settling);
    recordUnsettledWindows(run.session);
}

} // namespace wynfold
