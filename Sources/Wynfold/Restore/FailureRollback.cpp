#include "Wynfold/Restore/FailureRollback.h"

#include "Wynfold/Runtime/Shielded.h"
#include "WynfoldCore/Placement/Placement.h"

namespace wynfold {
namespace {

// The window still stands where the snapshot says it was.
bool isAtOrigin(WindowEngine& engine, const WindowSnapshot& origin) {
    const auto frame = engine.frame(origin.window.id);
    return frame && Placement::matchesRestore(engine.membership(origin.window.id),
                                              origin.desktop.id, *frame, origin.display.frame,
                                              origin.window.frame.size, origin.window.frame.origin);
}

// Puts the window back where it was; the failure's sentence when that did not work. The return
// is not part of the stopped restore: it runs to its end either way.
QCoro::Task<std::optional<std::string>> returnToOrigin(WindowEngine& engine,
                                                       WindowSnapshot origin) {
    const auto returning = [&engine, origin](std::stop_token never) {
        return engine.putBack(origin, std::move(never));
    };
    auto rollback = runShieldedCatching(returning);
    const auto failure = co_await std::move(rollback);
    if (!failure)
        co_return std::nullopt;
    co_return failure->description("The window could not be moved.");
}

} // namespace

QCoro::Task<void> finishWindowFailure(RestoreRun& run, PendingWindowRestore pending,
                                      std::optional<std::string> reason) {
    auto text = reason.value_or(pending.reason);
    // Windows are put back only onto the screens and Desktops they came from: after a change,
    // the snapshot's Desktop ids may name something else.
    if (pending.mayHaveMoved && pending.origin && run.configurationUnchanged() &&
        !isAtOrigin(run.engine, *pending.origin)) {
        auto returning = returnToOrigin(run.engine, *pending.origin);
        const auto failure = co_await std::move(returning);
        if (failure)
            text += " Returning it to its previous location also failed: " + *failure;
    }
    const auto sourceID = pending.entry.sourceID;
    run.session.queue.finish(sourceID);
    run.session.result.failed += 1;
    run.session.result.record(pending.entry.assignment, RestoreResultCategory::incomplete, text,
                              sourceID);
    run.host.addActivity(pending.window.appName + " could not be restored", text, false);
}

} // namespace wynfold
