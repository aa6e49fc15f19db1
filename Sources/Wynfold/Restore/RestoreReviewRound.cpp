#include "Wynfold/Restore/RestoreReviewRound.h"

#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Restore/ReadyWindowRestore.h"
#include "Wynfold/Restore/RestoreMemory.h"
#include "Wynfold/Restore/RestoreReviewWait.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "Wynfold/Runtime/CaughtFailure.h"
#include "WynfoldCore/Matching/ScreenMatching.h"

#include <algorithm>
#include <memory>

namespace wynfold {
namespace {

// The run takes the sheet's word on this beat, as a look every 0.1 s would.
constexpr auto answerBeat = platform::seconds(0.1);

// Why the review opens, for the usage event.
std::string reviewReason(const RestorePreparation& preparation) {
    if (preparation.reviewAll)
        return "requested";
    return hasScreenWithoutTarget(preparation.workingSetup, preparation.screenMapping) ? "screens"
                                                                                       : "windows";
}

RestoreReviewRequest reviewRequest(const RestoreRun& run, const RestorePreparation& preparation) {
    const auto& attempted = run.session.queue.attempted();
    const auto& unavailable = preparation.matchPlan.unavailable;
    const auto& result = run.session.result;
    RestoreReviewRequest request{
        .setup = preparation.workingSetup,
        .screens = run.desktop.connectedScreens(),
        .windows = preparation.remainingWindows,
        .commandLines = run.commandLines(preparation.workingSetup.assignments,
                                         identities(preparation.remainingWindows)),
        .initial = preparation.choices,
        .reviewAllWindows = preparation.reviewAll,
        .unavailable = unavailable,
        .completedCount = result.restored + result.unchanged,
        .availableProfiles = run.host.chromeProfiles().availableProfiles()};
    // Windows already taken up are not offered again, and their screens keep their target.
    std::erase_if(request.setup.assignments, [&](const SavedAssignment& assignment) {
        return attempted.contains(assignment.id);
    });
    std::set<std::string> unavailableApps;
    for (const auto& assignment : preparation.workingSetup.assignments) {
        if (attempted.contains(assignment.id))
            request.lockedScreens.insert(assignment.displayID);
        if (unavailable.contains(assignment.id))
            unavailableApps.insert(assignment.bundleID);
    }
    for (const auto& [bundleID, error] : preparation.recovery.launchErrors)
        if (unavailableApps.contains(bundleID))
            request.launchErrors[bundleID] = error;
    for (const auto& [number, error] : preparation.recovery.windowLaunchErrors)
        if (unavailable.contains(number))
            request.windowLaunchErrors[number] = error;
    return request;
}

// Opens a session on a request from the current working values and publishes it in place of
// the one before.
std::shared_ptr<RestoreReviewSession> openSession(RestoreRun& run,
                                                  const RestorePreparation& preparation) {
    auto session = std::make_shared<RestoreReviewSession>(reviewRequest(run, preparation));
    run.host.updateRestoreProgress([](RestoreProgress& progress) {
        progress.overlayPhase = RestoreOverlayPhase::reviewing;
        progress.preparation = "Review the remaining windows.";
    });
    run.host.setRestoreReview(session);
    return session;
}

// The session's answer or "Check again". Throws `CancellationError` when the restore stops or
// the session was cancelled (the sheet's Cancel, or the request taken away).
QCoro::Task<RestoreReviewOutcome> awaitOutcome(RestoreRun& run,
                                               std::shared_ptr<RestoreReviewSession> session) {
    auto outcome =
        co_await awaitReviewOutcome(std::move(session), run.clock(), answerBeat, run.token);
    if (outcome.kind == RestoreReviewOutcome::Kind::cancelled)
        throw CancellationError();
    co_return outcome;
}

// The answer's choices, with the locked screens kept on the targets the run already used.
RestoreChoices lockingScreens(RestoreChoices answer, const std::set<std::string>& lockedScreens,
                              const std::map<std::string, std::string>& screenMapping) {
    for (const auto& screen : lockedScreens) {
        const auto target = screenMapping.find(screen);
        if (target != screenMapping.end())
            answer.screens[screen] = target->second;
        else
            answer.screens.erase(screen);
    }
    return answer;
}

// "Check again", step one: the user's left-out windows, screens and chosen profiles become the
// working values.
void takeAnswer(RestoreRun& run, RestorePreparation& preparation, const RestoreChoices& answer,
                RestoreChoices& choices) {
    // Windows restored while apps open never include the windows the user left out.
    preparation.skipped = answer.skipped;
    for (const auto number : preparation.matchPlan.unavailable)
        preparation.skipped.erase(number);
    preparation.screenMapping = choices.screens;
    if (choices.profiles.empty())
        return;
    RestoreMemory(run.host, run.engine)
        .rememberChosenProfiles(choices.profiles, preparation.workingSetup);
    // The profiles now live in the setup. Carried into the next request they would make its
    // primary button ask to check again, once more with every answer, so a round that still
    // needs the user could only be cancelled. A profile that was no longer offered was not
    // stored: its window asks for a profile again.
    choices.profiles.clear();
}

// "Check again", step two: another recovery call for the saved windows still to come, keeping
// the live windows the user chose.
QCoro::Task<void> recoverAgain(RestoreRun& run, RestorePreparation& preparation,
                               const RestoreChoices& choices) {
    auto recoverySetup = preparation.workingSetup;
    std::erase_if(recoverySetup.assignments, [&](const SavedAssignment& assignment) {
        const auto target = choices.screens.find(assignment.displayID);
        return run.session.queue.attempted().contains(assignment.id) ||
               preparation.skipped.contains(assignment.id) ||
               (target != choices.screens.end() && target->second.empty());
    });
    std::map<std::uint32_t, RestoreWindow> preserving;
    for (const auto& [saved, chosen] : choices.windows) {
        const auto window = std::ranges::find(preparation.remainingWindows, chosen, &AppWindow::id);
        if (window != preparation.remainingWindows.end())
            preserving.emplace(saved, window->restoreIdentity());
    }
    auto recovering =
        recoverWithReadyWindows(run, preparation, std::move(recoverySetup), std::move(preserving));
    co_await std::move(recovering);
}

// The user's window choices whose live window is still open, then recovery's choices for the
// others.
std::map<std::uint32_t, std::uint32_t> keptWindowChoices(const RestorePreparation& preparation,
                                                         const std::vector<AppWindow>& previous,
                                                         const RestoreChoices& choices) {
    const auto& remaining = preparation.remainingWindows;
    std::map<std::uint32_t, std::uint32_t> windowChoices;
    for (const auto& [saved, chosen] : choices.windows) {
        const auto before = std::ranges::find(previous, chosen, &AppWindow::id);
        if (before == previous.end())
            continue;
        const auto identity = before->restoreIdentity();
        if (std::ranges::any_of(remaining, [&](const AppWindow& window) {
                return window.restoreIdentity().hasSameIdentity(identity);
            }))
            windowChoices.emplace(saved, chosen);
    }
    for (const auto& [saved, window] : preparation.recovery.choices(remaining))
        windowChoices.emplace(saved, window); // the earlier choice wins
    return windowChoices;
}

// The user's screen targets that are still connected, then the screen rules' targets for the
// others.
std::map<std::string, std::string> keptScreenChoices(const RestoreRun& run,
                                                     const RestorePreparation& preparation,
                                                     const RestoreChoices& choices) {
    const auto connected = run.desktop.connectedScreens();
    std::map<std::string, std::string> screens;
    for (const auto& [saved, target] : choices.screens)
        if (target.empty() ||
            std::ranges::find(connected, target, &SavedScreen::id) != connected.end())
            screens.emplace(saved, target);
    for (const auto& [saved, target] : ScreenMatching::mapping(preparation.workingSetup, connected))
        screens.emplace(saved, target); // the earlier target wins
    return screens;
}

// "Check again", step three: the next matching round, which leaves the new choices in
// `choices`.
void matchAgain(RestoreRun& run, RestorePreparation& preparation, RestoreChoices& choices) {
    run.refresh();
    const auto previous = preparation.remainingWindows;
    preparation.remainingWindows = run.remainingWindows();
    const auto windowChoices = keptWindowChoices(preparation, previous, choices);
    for (const auto number : preparation.matchPlan.unavailable)
        choices.skipped.erase(number);
    preparation.matchPlan =
        run.matches(preparation.workingSetup.assignments, identities(preparation.remainingWindows),
                    windowChoices, choices.skipped);
    choices.windows = preparation.matchPlan.matches;
    choices.skipped.insert(preparation.matchPlan.unavailable.begin(),
                           preparation.matchPlan.unavailable.end());
    choices.screens = keptScreenChoices(run, preparation, choices);
}

// "Check again": stores chosen profiles, runs a recovery pass that keeps the user's window
// choices, waits for pending windows and matches again, leaving the new choices in `choices`.
QCoro::Task<void> checkAgain(RestoreRun& run, RestorePreparation& preparation,
                             RestoreChoices answer, RestoreChoices& choices) {
    takeAnswer(run, preparation, answer, choices);
    auto recovering = recoverAgain(run, preparation, choices);
    co_await std::move(recovering);
    checkCancellation(run.token);
    run.throwStopReason();
    matchAgain(run, preparation, choices);
}

// Asks until an answer is final: opens a session, waits, and after "Check again" asks again
// while anything is unclear.
QCoro::Task<void> askUntilSettled(RestoreRun& run, RestorePreparation& preparation) {
    auto session = openSession(run, preparation);
    for (;;) {
        auto waiting = awaitOutcome(run, session);
        const auto outcome = co_await std::move(waiting);
        auto choices = lockingScreens(outcome.choices, session->request().lockedScreens,
                                      preparation.screenMapping);
        if (outcome.kind == RestoreReviewOutcome::Kind::answered) {
            preparation.choices = std::move(choices);
            co_return;
        }
        auto checking = checkAgain(run, preparation, outcome.choices, choices);
        co_await std::move(checking);
        preparation.choices = choices;
        if (!needsReview(preparation, choices.screens))
            co_return;
        session = openSession(run, preparation);
    }
}

} // namespace

QCoro::Task<void> reviewRestore(RestoreRun& run, RestorePreparation& preparation) {
    const auto reviewStart = run.clock().now();
    run.host.analytics().enqueue(WynfoldAnalyticsEvent::restoreReviewShown,
                                 {{"reason", reviewReason(preparation)}});
    run.host.updateRestoreProgress(
        [](RestoreProgress& progress) { progress.overlayPhase = RestoreOverlayPhase::reviewing; });
    auto& workspace = run.engine.backend().workspace();
    workspace.activate(workspace.currentProcessID());

    std::optional<CaughtFailure> failure;
    try {
        auto asking = askUntilSettled(run, preparation);
        co_await std::move(asking);
    } catch (...) {
        failure = CaughtFailure::current();
    }
    // Every way out takes the request off the screen and counts the time the user took.
    run.host.setRestoreReview(nullptr);
    run.session.trace.record("review", reviewStart, run.clock().now());
    if (failure)
        failure->raise();
}

} // namespace wynfold
