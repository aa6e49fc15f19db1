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
                         .identity = assignment.windowIdentity.copied()};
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

// Before each entry: the status, the screens read again, and the run's screens and Desktop
// service checked; false, with the run's stop reason set, when they changed.
bool beginTurn(RestoreRun& run, const SavedSetup& setup) {
    run.host.setStatus("Restoring " + setup.name + "…");
    run.host.updateRestoreProgress([](RestoreProgress& progress) { progress.preparation.reset(); });
    run.refreshScreens();
    if (run.configurationUnchanged())
        return true;
    run.session.result.preparationError = restoreSentences::configurationChanged;
    return false;
}

// Whose try an entry's turn is.
struct Turn {
    bool proceeds = false; // false: nothing more to do for the entry this time
    // The window's earlier failure, taken off the pending list, for a retry.
    std::optional<PendingWindowRestore> pending;
};

// A first try for an entry not taken up yet; a retry for a pending window whose retry may begin
// now, while a retry the schedule refuses finishes the window as failed.
QCoro::Task<Turn> takeTurn(RestoreRun& run, std::uint32_t sourceID, const RestoreWindow& expected) {
    auto& session = run.session;
    const auto found = session.pending.find(sourceID);
    if (found == session.pending.end())
        co_return Turn{.proceeds = !session.queue.attempted().contains(sourceID)};
    auto pending = found->second;
    const bool retries = session.queue.beginRetry(sourceID, expected, run.now());
    session.pending.erase(sourceID);
    if (!retries) {
        auto finishing = finishWindowFailure(run, pending, std::nullopt);
        co_await std::move(finishing);
        run.countCompletedWindows();
        co_return Turn{};
    }
    run.session.trace.count("window_retries");
    co_return Turn{.proceeds = true, .pending = std::move(pending)};
}

// One entry of the loop: checks the run's screens, takes up the retry or claims the window,
// finds its live Desktop and window, and attempts it.
QCoro::Task<LoopStep> restoreEntry(RestoreRun& run, PreparedRestoreAssignment entry,
                                   const SavedSetup& setup) {
    auto& session = run.session;
    const auto sourceID = entry.sourceID;
    const auto& assignment = entry.assignment;
    if (!beginTurn(run, setup))
        co_return LoopStep::stop;
    const auto expected = expectedIdentity(assignment);
    auto taking = takeTurn(run, sourceID, expected);
    const auto turn = co_await std::move(taking);
    if (!turn.proceeds)
        co_return LoopStep::next;
    const auto& pending = turn.pending;

    const auto target = liveDesktop(run.desktop.displays(), assignment);
    if (!target) {
        if (pending)
            session.pending.insert_or_assign(sourceID, *pending);
        session.result.preparationError = desktopGone;
        co_return LoopStep::stop;
    }
    session.destinations.insert_or_assign(sourceID, entry);

    const auto live = pending ? std::optional<AppWindow>(pending->window)
                              : run.desktop.restorableWindow(assignment);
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
