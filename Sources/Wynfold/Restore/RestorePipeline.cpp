#include "Wynfold/Restore/RestorePipeline.h"

#include "Wynfold/MissionControl/DesktopCleanup.h"
#include "Wynfold/Restore/PendingWaits.h"
#include "Wynfold/Restore/RestorePreparation.h"
#include "Wynfold/Restore/Settling.h"
#include "Wynfold/RestoreRun/RestoreRun.h"
#include "Wynfold/Runtime/CaughtFailure.h"

#include <string>

namespace wynfold {
namespace {

// The second half after a successful preparation: moves, settling and the Desktop cleanup.
QCoro::Task<void> finishRestore(RestoreRun& run, PreparedRestore prepared,
                                const SavedSetup& setup) {
    auto finishing = finishPreparedRestore(run, prepared, setup);
    co_await std::move(finishing);
    auto& result = run.session.result;
    result.cancelled = run.token.stop_requested();
    auto cleaned = result;
    auto cleaning = cleanUpDesktops(run.engine, run.host, prepared, setup, cleaned, run.token);
    co_await std::move(cleaning);
    result = std::move(cleaned);
    result.cancelled = run.token.stop_requested();
}

// After a failed or stopped preparation: the reason is the run's stop reason, and the windows
// still waiting for a retry are finished. Answers the sentence that tells the user why, unless
// the run was stopped.
QCoro::Task<std::optional<std::string>> endUnprepared(RestoreRun& run, const CaughtFailure& failure,
                                                      const SavedSetup& setup) {
    auto& result = run.session.result;
    result.cancelled = run.token.stop_requested() || failure.isCancellation();
    std::optional<std::string> error;
    if (!result.cancelled) {
        error = failure.description("The restore could not be prepared. Try Restore again.");
        result.preparationError = error;
    }
    auto waiting = finishPendingRestores(run, setup);
    co_await std::move(waiting);
    co_return error;
}

// A line whose window's program was started otherwise than it was saved says how, after how the
// window ended.
void addWindowNotes(RestoreSession& session) {
    for (auto& line : session.result.windows)
        if (const auto note = session.windowNotes.find(line.id); note != session.windowNotes.end())
            line.reason += (line.reason.empty() ? "" : " ") + note->second;
}

// Gives the engine the run's trace for as long as the run lasts, however it ends.
class TraceAttachment {
public:
    TraceAttachment(WindowEngine& engine, RestoreTrace& trace)
        : engine_(engine) {
        engine_.setTraceSink(&trace);
    }
    ~TraceAttachment() { engine_.setTraceSink(nullptr); }
    TraceAttachment(const TraceAttachment&) = delete;
    TraceAttachment& operator=(const TraceAttachment&) = delete;

private:
    WindowEngine& engine_;
};

// Settles the setups the run wrote beside its steps before it ends, however it ends: a write
// still under way when the run is gone would report to a trace that is gone. Made after the trace
// is attached, so that it settles while the engine still counts in the run's trace.
class SettledSetupWrites {
public:
    explicit SettledSetupWrites(RestoreHost& host)
        : host_(host) {}
    ~SettledSetupWrites() {
        // On the way out of a failure a second one would end the program; the host's list stays
        // as it was when the write failed.
        try {
            host_.settleSetupWrites();
        } catch (...) {
        }
    }
    SettledSetupWrites(const SettledSetupWrites&) = delete;
    SettledSetupWrites& operator=(const SettledSetupWrites&) = delete;

private:
    RestoreHost& host_;
};

// How the run's steps ended.
struct StepsEnd {
    bool wasPrepared = false;
    std::optional<std::string> error; // why the preparation failed, unless the run was stopped
};

// The run's steps, from the preparation to the cleanup.
QCoro::Task<StepsEnd> runSteps(RestoreRun& run, const SavedSetup& setup, ReviewOptions review) {
    // The last window's memory, written beside the run's end, counts in its trace.
    const SettledSetupWrites settled(run.host);
    std::optional<PreparedRestore> prepared;
    std::optional<CaughtFailure> failure;
    try {
        auto preparing = preparePortableRestore(run, setup, review);
        prepared = co_await std::move(preparing);
    } catch (...) {
        failure = CaughtFailure::current();
    }

    if (!prepared) {
        auto ending = endUnprepared(run, *failure, setup);
        // Named first: an awaited value inside the returned braces is destroyed too early.
        auto error = co_await std::move(ending);
        co_return StepsEnd{.error = std::move(error)};
    }
    auto finishing = finishRestore(run, std::move(*prepared), setup);
    co_await std::move(finishing);
    co_return StepsEnd{.wasPrepared = true};
}

} // namespace

QCoro::Task<RestoreOutcome> runRestorePipeline(RestoreHost& host, WindowEngine& engine,
                                               DesktopReading desktop, SavedSetup setup,
                                               ReviewOptions review, std::stop_token token) {
    std::vector<std::string> screenIDs;
    for (const auto& screen : desktop.connectedScreens())
        screenIDs.push_back(screen.id);
    RestoreSession session(setup, std::move(screenIDs), engine.desktopSessionID());
    session.trace = RestoreTrace(engine.backend().clock().now());
    const TraceAttachment attachment(engine, session.trace);
    RestoreRun run{
        .host = host, .engine = engine, .session = session, .desktop = desktop, .token = token};

    auto steps = runSteps(run, setup, review);
    auto ended = co_await std::move(steps);
    addWindowNotes(session);
    session.trace.finish(engine.backend().clock().now());
    co_return RestoreOutcome{.result = std::move(session.result),
                             .wasPrepared = ended.wasPrepared,
                             .error = std::move(ended.error),
                             .trace = session.trace};
}

} // namespace wynfold
