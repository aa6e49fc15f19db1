#include "Wynfold/Restore/WindowAttempt.h"

#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Restore/FailureRollback.h"
#include "Wynfold/Restore/RestoreMemory.h"
#include "Wynfold/Restore/RestoreSentences.h"
#include "Wynfold/Runtime/CaughtFailure.h"
#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>

namespace wynfold {
namespace {

constexpr const char* layoutUnavailable =
    "This window’s saved layout or destination is unavailable. Update the setup from your "
    "current windows and try again.";

// What the attempt learns about the window on the way, kept for a later retry or roll-back.
struct AttemptState {
    // Where the window was before the restore first moved it.
    std::optional<WindowSnapshot> origin;
    // A move of the window was started.
    bool mayHaveMoved = false;
};

// How a verified window ended: its line's category and sentence.
struct Placed {
    RestoreResultCategory category;
    std::string reason;
};

std::string placeText(const Desktop& desktop, const Display& screen) {
    return "Desktop " + std::to_string(desktop.index) + ", " + screen.name + ".";
}

bool isGoneOrOrderedOut(const std::optional<WynfoldError>& error) {
    return error && (error->kind() == WynfoldError::Kind::windowGone ||
                     error->kind() == WynfoldError::Kind::orderedOut);
}

// The window stands at its saved frame on its saved Desktop, its screen's usable area the one it
// was saved with. A frame that sticks out of that area would be pushed inside by the restore's
// geometry, yet the window is where the user left it, as the setup comparison finds too; a window
// manager that keeps windows off a screen's far edge would refuse the move anyway.
bool atSavedFrame(const WindowSnapshot& snapshot, const SavedAssignment& assignment,
                  const Display& screen) {
    const auto& placement = assignment.windowPlacement;
    return placement && assignment.desktopID && placement->usableFrame == screen.usableFrame &&
           Placement::matchesRestore(snapshot.window.spaces, *assignment.desktopID,
                                     snapshot.window.frame, screen.frame, placement->frame.size,
                                     placement->frame.origin);
}

// Checks the window and finds it already in place, or moves it to its saved Desktop, position
// and size. Throws what the engine throws, and when the saved layout fits no screen now.
QCoro::Task<Placed> placeWindow(RestoreRun& run, const WindowAttempt& attempt,
                                AttemptState& state) {
    auto& engine = run.engine;
    const auto& assignment = attempt.entry.assignment;
    DesktopCreator desktops(engine);
    auto visible = desktops.ensureDesktopVisible(run.token);
    co_await std::move(visible);
    engine.validateIdentity(attempt.window);
    auto standard = engine.verifyStandardWindow(attempt.window, run.token);
    co_await std::move(standard);
    const auto snapshot = engine.snapshot(attempt.window);
    if (!state.origin)
        state.origin = snapshot;

    const auto screens = engine.displays();
    const auto screen = std::ranges::find(screens, attempt.target.displayID, &Display::id);
    const auto geometry =
        screen == screens.end()
            ? std::nullopt
            : Placement::geometryForRestore(assignment.windowSize, assignment.windowPlacement,
                                            snapshot.window.frame.size, screen->usableFrame);
    if (!geometry)
        throw WynfoldError::message(layoutUnavailable);

    const bool inPlace = (assignment.desktopID &&
                          Placement::matchesRestore(snapshot.window.spaces, *assignment.desktopID,
                                                    snapshot.window.frame, screen->frame,
                                                    geometry->size, geometry->origin)) ||
                         atSavedFrame(snapshot, assignment, *screen);
    // A retry counts as restored: its first try did not find the window in place.
    if (inPlace && !attempt.pending)
        co_return Placed{RestoreResultCategory::alreadyInPlace,
                         "Already in place on " + placeText(attempt.target, *screen)};
    if (!inPlace) {
        state.mayHaveMoved = true;
        auto moving = engine.restoreWindow(snapshot, attempt.target, geometry->size,
                                           geometry->origin, run.token);
        (void)co_await std::move(moving);
    }
    co_return Placed{RestoreResultCategory::restored,
                     "Restored to " + placeText(attempt.target, *screen)};
}

// The verified window's counts, line, remembered match and completion.
void recordSuccess(RestoreRun& run, const WindowAttempt& attempt, const Placed& placed,
                   const UUID& setupID) {
    auto& session = run.session;
    const auto sourceID = attempt.entry.sourceID;
    if (placed.category == RestoreResultCategory::alreadyInPlace) {
        session.result.unchanged += 1;
    } else {
        run.host.countCompletedMove();
        session.result.restored += 1;
    }
    session.result.record(attempt.entry.assignment, placed.category, placed.reason, sourceID);
    RestoreMemory(run.host, run.engine)
        .rememberRestoredWindow(attempt.window, sourceID, setupID, session.startedProcesses);
    session.successfulWindows.insert_or_assign(sourceID, attempt.window);
    session.queue.complete(sourceID, run.now());
    run.session.trace.windowVerified(run.clock().now());
    if (attempt.pending)
        run.host.addActivity(attempt.window.appName + " recovered",
                             "Its existing window reached the saved layout after retrying.", true);
    run.countCompletedWindows();
}

// A failed attempt: a window that closed is released for a new match; a failure a later try may
// cure waits for its retry; anything else, and a stop, finishes the window as failed.
QCoro::Task<void> settleFailure(RestoreRun& run, const WindowAttempt& attempt,
                                const AttemptState& state, const CaughtFailure& failure) {
    auto& session = run.session;
    const auto sourceID = attempt.entry.sourceID;
    const bool cancelled = run.token.stop_requested() || failure.isCancellation();
    const auto& error = failure.error();
    const auto reason = cancelled ? std::string(restoreSentences::stoppedBeforeVerified)
                                  : failure.description(restoreSentences::stoppedBeforeVerified);
    if (!cancelled && isGoneOrOrderedOut(error) &&
        session.queue.releaseMissingWindow(sourceID, attempt.expected)) {
        session.needsRematch.insert(sourceID);
        run.host.addActivity("Checking " + attempt.window.appName + " again",
                             "Its previous window closed. Looking for the current window.",
                             std::nullopt);
        co_return;
    }

    PendingWindowRestore record{.entry = attempt.entry,
                                .window = attempt.window,
                                .origin = state.origin,
                                .reason = reason,
                                .mayHaveMoved = state.mayHaveMoved && !isGoneOrOrderedOut(error)};
    const bool retryable =
        error && (error->canRetryWindow() ||
                  (error->kind() == WynfoldError::Kind::fixedSize &&
                   session.startupBundles.contains(attempt.entry.assignment.bundleID)));
    if (cancelled || !retryable || !session.queue.deferRetry(sourceID, run.now())) {
        auto finishing = finishWindowFailure(run, std::move(record), std::nullopt);
        co_await std::move(finishing);
        run.countCompletedWindows();
        co_return;
    }

    session.pending.insert_or_assign(sourceID, record);
    if (error->kind() == WynfoldError::Kind::staleAccessibilityReference)
        run.engine.invalidateAccessibilityReference(attempt.window);
    if (!attempt.pending)
        run.host.addActivity("Waiting for " + attempt.window.appName,
                             reason + " Retrying the existing window automatically.", std::nullopt);
    run.countCompletedWindows();
}

} // namespace

QCoro::Task<void> attemptWindow(RestoreRun& run, WindowAttempt attempt, UUID setupID) {
    const auto started = run.clock().now();
    AttemptState state{.origin = attempt.pending ? attempt.pending->origin : std::nullopt,
                       .mayHaveMoved = attempt.pending && attempt.pending->mayHaveMoved};
    std::optional<CaughtFailure> failure;
    try {
        auto placing = placeWindow(run, attempt, state);
        const auto placed = co_await std::move(placing);
        recordSuccess(run, attempt, placed, setupID);
    } catch (...) {
        failure = CaughtFailure::current();
    }
    if (failure) {
        auto settling = settleFailure(run, attempt, state, *failure);
        co_await std::move(settling);
    }
    run.session.trace.record("window_attempts", started, run.clock().now());
}

} // namespace wynfold
