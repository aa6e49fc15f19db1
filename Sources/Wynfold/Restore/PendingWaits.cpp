/*
 * Works in two stages: passes over the pending windows while retrying can go on, then a sweep that
 * ends each leftover as failed. Both use the session's pending map, so the sweep starts only after
 * the retry loop has returned.
 */
#include "Wynfold/Restore/PendingWaits.h"

#include "Wynfold/Restore/FailureRollback.h"
#include "Wynfold/Restore/RestoreSentences.h"
#include "Wynfold/Restore/WindowMoveLoop.h"
#include "Wynfold/Runtime/Sleep.h"

#include <vector>

namespace wynfold {
namespace {

constexpr auto retryPollStep = platform::seconds(0.2);

// Runs the due retries until nothing is pending, the restore stops or the run has a stop reason.
QCoro::Task<void> retryWhileDue(RestoreRun& run, const SavedSetup& setup) {
    while (!run.session.pending.empty() && !run.token.stop_requested() &&
           !run.session.result.preparationError) {
        auto retrying = restorePreparedWindows(run, PreparedRestore{}, setup);
        co_await std::move(retrying);
        if (run.session.pending.empty())
            break;
        run.host.updateRestoreProgress([](RestoreProgress& progress) {
            progress.preparation = "Waiting for remaining windows…";
        });
        try {
            co_await sleep(run.clock(), retryPollStep, run.token);
        } catch (const CancellationError&) {
            // Leaving the loop instead of passing the cancellation on lets the caller still finish
            // the leftovers.
            break;
        }
    }
}

} // namespace

QCoro::Task<void> finishPendingRestores(RestoreRun& run, SavedSetup setup) {
    auto retrying = retryWhileDue(run, setup);
    co_await std::move(retrying);

    // The numbers are copied first because the loop below erases from the map and suspends, so an
    // iterator held across it could become invalid.
    std::vector<std::uint32_t> leftovers;
    for (const auto& [number, record] : run.session.pending)
        leftovers.push_back(number);
    for (const auto number : leftovers) {
        const auto found = run.session.pending.find(number);
        if (found == run.session.pending.end())
            continue;
        auto record = std::move(found->second);
        run.session.pending.erase(found);
        // A stop outranks a preparation error; with neither, the reason stays absent and
        // finishWindowFailure uses the record's own.
        std::optional<std::string> reason;
        if (run.token.stop_requested())
            reason = restoreSentences::stoppedBeforeVerified;
        else if (run.session.result.preparationError)
            reason = run.session.result.preparationError;
        auto finishing = finishWindowFailure(run, std::move(record), reason);
        co_await std::move(finishing);
    }
}

} // namespace wynfold
