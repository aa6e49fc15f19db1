// The heart of a restore: the prepared windows and the due retries, one at a time. Each window
// is checked against the screens and Desktop service the run began with, claimed or retried, and
// handed to one attempt, which verifies it in place or moves it, and otherwise releases it for a
// new match, defers it to the retry schedule or finishes it as failed.
#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/FailureText.h"
#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>

namespace wynfold {
namespace {

constexpr const char* configurationChanged =
    "The screen or Desktop configuration changed. Restore again to continue with the remaining "
    "windows.";
constexpr const char* desktopGone =
    "The saved Desktop is no longer available. Restore again to refresh its destination.";
constexpr const char* layoutUnavailable =
    "This window’s saved layout or destination is unavailable. Update the setup from your "
    "current windows and try again.";
constexpr const char* stoppedBeforeVerified = "Restore stopped before this window was verified.";

RestoreWindow expectedIdentity(const SavedAssignment& assignment) {
    return RestoreWindow{.id = assignment.id,
                         .pid = assignment.pid,
                         .bundleID = assignment.bundleID,
                         .launchDate = assignment.launchDate,
                         .title = assignment.windowTitle,
                         .identity = assignment.windowIdentity};
}

std::string placeText(const Desktop& desktop, const Display& screen) {
    return "Desktop " + std::to_string(desktop.index) + ", " + screen.name + ".";
}

bool isGoneOrOrderedOut(const std::optional<WynfoldError>& error) {
    return error && (error->kind() == WynfoldError::Kind::windowGone ||
                     error->kind() == WynfoldError::Kind::orderedOut);
}

} // namespace

bool WynfoldModel::configurationUnchanged(const RestoreSession& session) {
    return engine_->desktopSessionID() == session.desktopSessionID() &&
           sortedScreenIDs() == session.screenIDs();
}

void WynfoldModel::countCompletedWindows(const RestoreSession& session) {
    const auto lines = static_cast<std::int64_t>(session.result.windows.size());
    updateRestoreProgress([lines](RestoreProgress& progress) { progress.completed = lines; });
}

QCoro::Task<void> WynfoldModel::restorePreparedWindows(PreparedRestore prepared, SavedSetup setup,
                                                       RestoreSession& session,
                                                       std::stop_token token) {
    updateRestoreProgress(
        [](RestoreProgress& progress) { progress.overlayPhase = RestoreOverlayPhase::arranging; });
    auto work = std::move(prepared.entries);
    for (const auto number : session.queue.dueRetries(now())) {
        if (const auto pending = session.pending.find(number); pending != session.pending.end())
            work.push_back(pending->second.entry);
    }

    for (const auto& entry : work) {
        if (token.stop_requested())
            break;
        const auto sourceID = entry.sourceID;
        const auto& assignment = entry.assignment;
        setLastStatus("Restoring " + setup.name + "…");
        const auto expected = expectedIdentity(assignment);
        updateRestoreProgress([](RestoreProgress& progress) { progress.preparation.reset(); });
        setDisplays(engine_->displays());
        if (!configurationUnchanged(session)) {
            session.result.preparationError = configurationChanged;
            break;
        }

        std::optional<PendingWindowRestore> pending;
        if (const auto found = session.pending.find(sourceID); found != session.pending.end())
            pending = found->second;
        if (!pending) {
            if (session.queue.attempted().contains(sourceID))
                continue;
        } else if (!session.queue.beginRetry(sourceID, expected, now())) {
            session.pending.erase(sourceID);
            auto finishing = finishWindowFailure(*pending, session, std::nullopt);
            co_await std::move(finishing);
            countCompletedWindows(session);
            continue;
        } else {
            engine_->restoreTrace().count("window_retries");
            session.pending.erase(sourceID);
        }

        std::optional<Desktop> target;
        if (assignment.desktopID) {
            const auto screen = std::ranges::find(displays_, assignment.displayID, &Display::id);
            if (screen != displays_.end()) {
                const auto desktop =
                    std::ranges::find(screen->desktops, *assignment.desktopID, &Desktop::id);
                if (desktop != screen->desktops.end())
                    target = *desktop;
            }
        }
        if (!target) {
            if (pending)
                session.pending.insert_or_assign(sourceID, *pending);
            session.result.preparationError = desktopGone;
            break;
        }
        session.destinations.insert_or_assign(sourceID, entry);

        const auto live =
            pending ? std::optional<AppWindow>(pending->window) : restorableWindow(assignment);
        if (!live) {
            if (session.changedCandidates.insert(sourceID).second)
                add("Checking " + assignment.appName + " again",
                    "Its window changed while opening. Looking for the current window.",
                    std::nullopt);
            session.needsRematch.insert(sourceID);
            continue;
        }
        if (!pending && !session.queue.claim(sourceID, expected, now()))
            continue;
        session.needsRematch.erase(sourceID);
        const auto current = assignment.appName + " · Desktop " + std::to_string(target->index);
        updateRestoreProgress([&](RestoreProgress& progress) {
            progress.currentWindow = current;
            progress.activeBundleID = assignment.bundleID;
        });
        auto attempt =
            attemptWindow(entry, expected, pending, *live, *target, setup.id, session, token);
        co_await std::move(attempt);
    }

    updateRestoreProgress([](RestoreProgress& progress) {
        progress.currentWindow.reset();
        progress.activeBundleID.reset();
    });
}

QCoro::Task<void> WynfoldModel::attemptWindow(PreparedRestoreAssignment entry,
                                              RestoreWindow expected,
                                              std::optional<PendingWindowRestore> pending,
                                              AppWindow window, Desktop target, UUID setupID,
                                              RestoreSession& session, std::stop_token token) {
    const auto started = clock().now();
    const auto sourceID = entry.sourceID;
    const bool isRetry = pending.has_value();
    auto origin = pending ? pending->origin : std::nullopt;
    bool mayHaveMoved = pending && pending->mayHaveMoved;
    const auto recordAttemptTime = [&] {
        engine_->restoreTrace().record("window_attempts", started, clock().now());
    };

    std::exception_ptr failure;
    try {
        DesktopCreator desktops(*engine_);
        auto visible = desktops.ensureDesktopVisible(token);
        co_await std::move(visible);
        engine_->validateIdentity(window);
        auto standard = engine_->verifyStandardWindow(window, token);
        co_await std::move(standard);
        const auto snapshot = engine_->snapshot(window);
        if (!origin)
            origin = snapshot;
        const auto screens = engine_->displays();
        const auto screen = std::ranges::find(screens, target.displayID, &Display::id);
        const auto geometry =
            screen == screens.end()
                ? std::nullopt
                : Placement::geometryForRestore(entry.assignment.windowSize,
                                                entry.assignment.windowPlacement,
                                                snapshot.window.frame.size, screen->usableFrame);
        if (!geometry)
            throw WynfoldError::message(layoutUnavailable);

        RestoreResultCategory category = RestoreResultCategory::restored;
        std::string reason = "Restored to " + placeText(target, *screen);
        const bool inPlace =
            entry.assignment.desktopID &&
            Placement::matchesRestore(snapshot.window.spaces, *entry.assignment.desktopID,
                                      snapshot.window.frame, screen->frame, geometry->size,
                                      geometry->origin);
        if (inPlace && !isRetry) {
            session.result.unchanged += 1;
            category = RestoreResultCategory::alreadyInPlace;
            reason = "Already in place on " + placeText(target, *screen);
        } else {
            if (!inPlace) {
                mayHaveMoved = true;
                auto moving = engine_->restoreWindow(snapshot, target, geometry->size,
                                                     geometry->origin, token);
                (void)co_await std::move(moving);
            }
            setCompletedMoves(completedMoves_ + 1);
            session.result.restored += 1;
        }

        session.result.record(entry.assignment, category, reason, sourceID);
        rememberRestoredWindow(window, sourceID, setupID);
        session.successfulWindows.insert_or_assign(sourceID, window);
        session.queue.complete(sourceID, now());
        engine_->restoreTrace().windowVerified(clock().now());
        if (isRetry)
            add(window.appName + " recovered",
                "Its existing window reached the saved layout after retrying.", true);
        countCompletedWindows(session);
        recordAttemptTime();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }

    const bool cancelled = token.stop_requested() || isCancellation(failure);
    const auto error = wynfoldError(failure);
    const auto reason = cancelled ? std::string(stoppedBeforeVerified)
                                  : failureDescription(failure, stoppedBeforeVerified);
    if (!cancelled && isGoneOrOrderedOut(error) &&
        session.queue.releaseMissingWindow(sourceID, expected)) {
        session.needsRematch.insert(sourceID);
        add("Checking " + window.appName + " again",
            "Its previous window closed. Looking for the current window.", std::nullopt);
        recordAttemptTime();
        co_return;
    }

    PendingWindowRestore record{.entry = entry,
                                .window = window,
                                .origin = origin,
                                .reason = reason,
                                .mayHaveMoved = mayHaveMoved && !isGoneOrOrderedOut(error)};
    const bool retryable = error && (error->canRetryWindow() ||
                                     (error->kind() == WynfoldError::Kind::fixedSize &&
                                      session.startupBundles.contains(entry.assignment.bundleID)));
    if (cancelled || !retryable || !session.queue.deferRetry(sourceID, now())) {
        auto finishing = finishWindowFailure(std::move(record), session, std::nullopt);
        co_await std::move(finishing);
        countCompletedWindows(session);
        recordAttemptTime();
        co_return;
    }

    session.pending.insert_or_assign(sourceID, record);
    if (error->kind() == WynfoldError::Kind::staleAccessibilityReference)
        engine_->invalidateAccessibilityReference(window);
    if (!isRetry)
        add("Waiting for " + window.appName,
            reason + " Retrying the existing window automatically.", std::nullopt);
    countCompletedWindows(session);
    recordAttemptTime();
}

} // namespace wynfold
