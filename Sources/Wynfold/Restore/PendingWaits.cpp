// Waiting for the windows of a restore whose retry is pending: their due retries run every 0.2
// seconds until none is left, the restore stops or the run has a stop reason; whatever is still
// pending then is finished as failed. The retry schedule bounds the wait.
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/Sleep.h"

#include <vector>

namespace wynfold {

QCoro::Task<void> WynfoldModel::finishPendingRestores(SavedSetup setup, RestoreSession& session,
                                                      std::stop_token token) {
    while (!session.pending.empty() && !token.stop_requested() &&
           !session.result.preparationError) {
        auto retrying = restorePreparedWindows(PreparedRestore{}, setup, session, token);
        co_await std::move(retrying);
        if (session.pending.empty())
            break;
        updateRestoreProgress([](RestoreProgress& progress) {
            progress.preparation = "Waiting for remaining windows…";
        });
        try {
            co_await sleep(clock(), platform::seconds(0.2), token);
        } catch (const CancellationError&) {
            break;
        }
    }

    std::vector<std::uint32_t> leftovers;
    for (const auto& [number, record] : session.pending)
        leftovers.push_back(number);
    for (const auto number : leftovers) {
        const auto found = session.pending.find(number);
        if (found == session.pending.end())
            continue;
        auto record = std::move(found->second);
        session.pending.erase(found);
        std::optional<std::string> reason;
        if (token.stop_requested())
            reason = "Restore stopped before this window was verified.";
        else if (session.result.preparationError)
            reason = session.result.preparationError;
        auto finishing = finishWindowFailure(std::move(record), session, reason);
        co_await std::move(finishing);
    }
}

} // namespace wynfold
