#include "Wynfold/Restore/WindowMoveLoop.h"

#include "Wynfold/Restore/FailureRollback.h"
#include "Wynfold/Restore/RestoreSentences.h"
#include "Wynfold/Restore/WindowAttempt.h"

#include <algorithm>

namespace wynfold {
namespace {

constexpr const char* desktopGone =
    "The saved Desktop is no longer available. Restore again to refresh its destination.";

// What the loop does after one entry.
enum class LoopStep { next, stop };

RestoreWindow expectedIdentity(const SavedAssignment& assignment) {
    return RestoreWindow{.id = assignment.id,
                         .pid = assignment.pid,
                         .bundleID = assignment.bundleID,
                         .launchDate = assignment.launchDate,
                         .title = assignment.windowTitle,
                         .identity = assignment.windowIdentity};
}

// The prepared entries, then the entries of the pending windows whose retry is due.
std::vector<PreparedRestoreAssignment> dueWork(const RestoreRun& run,
                                               std::vector<PreparedRestoreAssignment> entries) {
    for (const auto number : run.session.queue.dueRetries(run.now())) {
        const auto pending = run.session.pending.find(number);
        if (pending != run.session.pending.end())
            entries.push_back(pending->second.entry);
    }
    return entries;
}

// The live Desktop the prepared entry goes to, while a connected screen still has it.
std::optional<Desktop> liveDesktop(const std::vector<Display>& displays,
                                   const SavedAssignment& assignment) {
    if (!assignment.desktopID)
        return std::nullopt;
    const auto screen = std::ranges::find(displays, assignment.displayID, &Display::id);
    if (screen == displays.end())
        return std::nullopt;
    const auto desktop = std::ranges::find(screen->desktops, *assignment.desktopID, &Desktop::id);
    if (desktop == screen->desktops.end())
        return std::nullopt;
    return *desktop;
}

// The saved window's live window is not where it was: it is matched again later, and the
// activity log says so once.
void lookAgain(RestoreRun& run, std::uint32_t sourceID, const SavedAssignment& assignment) {
    if (run.session.changedCandidates.insert(sourceID).second)
        run.host.addActivity("Checking " + assignment.appName + " again",
                             "Its window changed while opening. Looking for the current window.",
                             std::nullopt);
    run.session.needsRematch.insert(sourceID);
}

// One entry of the loop: checks the run's screens, takes up the retry or claims the window,
// finds its live Desktop and window, and attempts it.
QCoro::Task<LoopStep> restoreEntry(RestoreRun& run, PreparedRestoreAssignment entry,
                                   const SavedSetup& setup) {
    auto& session = run.session;
    const auto sourceID = entry.sourceID;
    const auto& assignment = entry.assignment;
    run.host.setStatus("Restoring " + setup.name + "…");
    const auto expected = expectedIdentity(assignment);
    run.host.updateRestoreProgress([](RestoreProgress& progress) { progress.preparation.reset(); });
    run.host.refreshDisplays();
    if (!run.configurationUnchanged()) {
        session.result.preparationError = restoreSentences::configurationChanged;
        co_return LoopStep::stop;
    }

    std::optional<PendingWindowRestore> pending;
    if (const auto found = session.pending.find(sourceID); found != session.pending.end())
        pending = found->second;
    if (!pending && session.queue.attempted().contains(sourceID))
        co_return LoopStep::next;
    if (pending) {
        const bool retries = session.queue.beginRetry(sourceID, expected, run.now());
        session.pending.erase(sourceID);
        if (!retries) {
            auto finishing = finishWindowFailure(run, *pending, std::nullopt);
            co_await std::move(finishing);
            run.countCompletedWindows();
            co_return LoopStep::next;
        }
        run.engine.restoreTrace().count("window_retries");
    }

    const auto target = liveDesktop(run.host.displays(), assignment);
    if (!target) {
        if (pending)
            session.pending.insert_or_assign(sourceID, *pending);
        session.result.preparationError = desktopGone;
        co_return LoopStep::stop;
    }
    session.destinations.insert_or_assign(sourceID, entry);

    const auto live =
        pending ? std::optional<AppWindow>(pending->window) : run.host.restorableWindow(assignment);
    if (!live) {
        lookAgain(run, sourceID, assignment);
        co_return LoopStep::next;
    }
    if (!pending && !session.queue.claim(sourceID, expected, run.now()))
        co_return LoopStep::next;
    session.needsRematch.erase(sourceID);

    const auto current = assignment.appName + " · Desktop " + std::to_string(target->index);
    run.host.updateRestoreProgress([&](RestoreProgress& progress) {
        progress.currentWindow = current;
        progress.activeBundleID = assignment.bundleID;
    });
    WindowAttempt attempt{.entry = entry,
                          .expected = expected,
                          .pending = pending,
                          .window = *live,
                          .target = *target};
    auto attempting = attemptWindow(run, std::move(attempt), setup.id);
    co_await std::move(attempting);
    co_return LoopStep::next;
}

} // namespace

QCoro::Task<void> restorePreparedWindows(RestoreRun& run, PreparedRestore prepared,
                                         SavedSetup setup) {
    run.host.updateRestoreProgress(
        [](RestoreProgress& progress) { progress.overlayPhase = RestoreOverlayPhase::arranging; });
    const auto work = dueWork(run, std::move(prepared.entries));
    for (const auto& entry : work) {
        if (run.token.stop_requested())
            break;
        auto restoring = restoreEntry(run, entry, setup);
        if (co_await std::move(restoring) == LoopStep::stop)
            break;
    }
    run.host.updateRestoreProgress([](RestoreProgress& progress) {
        progress.currentWindow.reset();
        progress.activeBundleID.reset();
    });
}

} // namespace wynfold
