// A window whose restore failed for good: recorded, returned to where it was when the restore may
// have moved it, and logged. And the re-check of every window a run has restored so far.
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/FailureText.h"
#include "Wynfold/Runtime/Shielded.h"
#include "WynfoldCore/Placement/Placement.h"

namespace wynfold {

QCoro::Task<void> WynfoldModel::finishWindowFailure(PendingWindowRestore pending,
                                                    RestoreSession& session,
                                                    std::optional<std::string> reason) {
    auto text = reason.value_or(pending.reason);
    // Windows are put back only onto the screens and Desktops they came from: after a change,
    // the snapshot's Desktop ids may name something else.
    if (pending.mayHaveMoved && pending.origin && configurationUnchanged(session)) {
        const auto& origin = *pending.origin;
        const auto frame = engine_->frame(origin.window.id);
        const bool stillThere = frame && Placement::matchesRestore(
                                             engine_->membership(origin.window.id),
                                             origin.desktop.id, *frame, origin.display.frame,
                                             origin.window.frame.size, origin.window.frame.origin);
        if (!stillThere) {
            // The return is not part of the stopped restore: it runs to its end either way.
            const auto returning = [this, origin](std::stop_token never) {
                return restore(origin, std::move(never));
            };
            std::exception_ptr failure;
            try {
                auto rollback = runShielded(returning);
                co_await std::move(rollback);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure)
                text += " Returning it to its previous location also failed: " +
                        failureDescription(failure, "The window could not be moved.");
        }
    }
    const auto sourceID = pending.entry.sourceID;
    session.queue.finish(sourceID);
    session.result.failed += 1;
    session.result.record(pending.entry.assignment, RestoreResultCategory::incomplete, text,
                          sourceID);
    add(pending.window.appName + " could not be restored", text, false);
}

void WynfoldModel::revalidateRestoredWindows(RestoreSession& session) {
    session.revalidateSuccesses(
        [this](const AppWindow& window) { engine_->validateIdentity(window); });
}

} // namespace wynfold
