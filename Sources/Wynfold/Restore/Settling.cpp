// The second half of a restore: the prepared windows are moved, the pending ones waited for, and
// then apps that are still starting or that replace their windows get a bounded time in which
// restored windows are checked again and replacements are found and moved. At the end every
// window still unmatched or unverified gets its line.
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/Sleep.h"

namespace wynfold {
namespace {

constexpr double settlingLimit = 8;      // seconds from the start of settling
constexpr double startupQuietPeriod = 3; // seconds a started app's window must stay put

} // namespace

QCoro::Task<void> WynfoldModel::finishPreparedRestore(PreparedRestore prepared, SavedSetup setup,
                                                      RestoreSession& session,
                                                      std::stop_token token) {
    auto moving = restorePreparedWindows(std::move(prepared), setup, session, token);
    co_await std::move(moving);
    auto waiting = finishPendingRestores(setup, session, token);
    co_await std::move(waiting);

    const auto settlingStart = clock().now();
    while (!token.stop_requested() && !session.result.preparationError) {
        revalidateRestoredWindows(session);
        const bool startupSettling =
            session.queue.hasSettlingCompletions(session.startupBundles, now(), startupQuietPeriod);
        if (session.needsRematch.empty() && session.unverifiedSuccesses.empty() && !startupSettling)
            break;
        if (clock().now() - settlingStart >= platform::seconds(settlingLimit))
            break;
        if (!session.needsRematch.empty()) {
            refresh(false);
            PreparedRestore replacements{.entries =
                                             session.replacementEntries(setup, ordinaryWindows())};
            auto replacing = restorePreparedWindows(std::move(replacements), setup, session, token);
            co_await std::move(replacing);
            auto pending = finishPendingRestores(setup, session, token);
            co_await std::move(pending);
        }
        try {
            co_await sleep(clock(), platform::seconds(0.2), token);
        } catch (const CancellationError&) {
            break;
        }
    }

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
        session.result.record(
            destination->second.assignment, RestoreResultCategory::incomplete,
            "This desktop could not verify this window at the end of restore. Try Restore again.",
            number);
    }
}

} // namespace wynfold
