// The review round of a restore: when screens, windows or browser profiles stay unclear, or the
// user asked to review every window, the restore publishes a request in the model's
// `restoreReview`, which the review sheet shows, and waits for the sheet's answer in
// `restoreReviewAnswer`. The model's three review fields are the whole channel between the two.
// An answer that comes with `restoreReviewRefreshRequested` ("Check again", or chosen browser
// profiles) is not final: it stores the profiles, runs another recovery pass that keeps the
// user's window choices, matches again and asks again while anything is still unclear.
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Restore/RestorePreparation.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Restore/RestoreReviewPolicy.h"

#include <algorithm>

namespace wynfold {
namespace {

// The sheet's answer is found by polling, so an answer or a closed sheet is noticed up to about
// this much later.
constexpr auto answerPollStep = platform::seconds(0.1);

// Why the review opens, for the usage event.
std::string reviewReason(const RestorePreparation& preparation) {
    if (preparation.reviewAll)
        return "requested";
    const auto saved = ScreenMatching::savedScreens(preparation.workingSetup);
    // Only the key is looked up, so a screen mapped to an empty target counts as settled here.
    const bool screenWithoutTarget = std::ranges::any_of(saved, [&](const SavedScreen& screen) {
        return !preparation.screenMapping.contains(screen.id);
    });
    return screenWithoutTarget ? "screens" : "windows";
}

} // namespace

// Builds the sheet's request as a snapshot: the setup is copied, so thinning it out here leaves
// `preparation.workingSetup` whole for later matching rounds.
RestoreReviewRequest WynfoldModel::reviewRequest(const RestorePreparation& preparation,
                                                 const RestoreSession& session) const {
    const auto& attempted = session.queue.attempted();
    const auto& unavailable = preparation.matchPlan.unavailable;
    RestoreReviewRequest request{
        .setup = preparation.workingSetup,
        .screens = connectedScreens(),
        .windows = preparation.remainingWindows,
        .initial = preparation.choices,
        .reviewAllWindows = preparation.reviewAll,
        .unavailable = unavailable,
        .completedCount = session.result.restored + session.result.unchanged,
        .availableProfiles = engine_->chromeProfiles().availableProfiles()};
    // Windows already taken up are not offered again, and their screens keep their target.
    std::erase_if(request.setup.assignments, [&](const SavedAssignment& assignment) {
        return attempted.contains(assignment.id);
    });
    std::set<std::string> unavailableApps;
    // Walks the working setup rather than `request.setup`, which has just lost the attempted
    // windows and could no longer tell which screens to lock. One attempted window is enough to
    // lock its screen.
    for (const auto& assignment : preparation.workingSetup.assignments) {
        if (attempted.contains(assignment.id))
            request.lockedScreens.insert(assignment.displayID);
        if (unavailable.contains(assignment.id))
            unavailableApps.insert(assignment.bundleID);
    }
    // A launch error is passed on only if its app still has an unavailable window; an error for an
    // app whose windows all turned up would only mislead.
    for (const auto& [bundleID, error] : preparation.recovery.launchErrors)
        if (unavailableApps.contains(bundleID))
            request.launchErrors[bundleID] = error;
    return request;
}

// Loops over publish, wait and refresh until an answer comes without the refresh flag or a refresh
// leaves nothing unclear. Either way the result lands in `preparation.choices`; a cancel or an
// error leaves by exception, after the same cleanup.
QCoro::Task<void> WynfoldModel::reviewRestore(RestorePreparation& preparation,
                                              RestoreSession& session, std::stop_token token) {
    const auto reviewStart = clock().now();
    analytics_->enqueue(WynfoldAnalyticsEvent::restoreReviewShown,
                        {{"reason", reviewReason(preparation)}});
    updateRestoreProgress(
        [](RestoreProgress& progress) { progress.overlayPhase = RestoreOverlayPhase::reviewing; });
    auto& workspace = environment_.backend.workspace();
    workspace.activate(workspace.currentProcessID());

    // Every way out takes the request off the screen and counts the time the user took.
    const auto leave = [this, reviewStart] {
        setRestoreReview(std::nullopt);
        setRestoreReviewAnswer(std::nullopt);
        if (restoreReviewRefreshRequested_)
            setRestoreReviewRefreshRequested(false);
        engine_->restoreTrace().record("review", reviewStart, clock().now());
    };
    try {
        auto lockedScreens = publishReviewRequest(preparation, session);
        for (;;) {
            // The answer is tested before the request, so a sheet that sets its answer and then
            // clears the request still counts as answered. Only a missing request without an
            // answer cancels the restore.
            while (!restoreReviewAnswer_) {
                checkCancellation(token);
                // The sheet was closed, or the request taken away, without an answer.
                if (!restoreReview_)
                    throw CancellationError();
                co_await sleep(clock(), answerPollStep, token);
            }

            // Copied out of the model, because the next publish clears the field. `choices` is the
            // version that gets corrected, while `answer` stays as the user gave it.
            const auto answer = *restoreReviewAnswer_;
            auto choices = answer;
            // Windows already taken up used these targets, so the answer can't move them. If the
            // run mapped screen A to B and the answer says C, A goes back to B; a locked screen
            // the run had no target for loses its entry.
            for (const auto& screen : lockedScreens) {
                const auto target = preparation.screenMapping.find(screen);
                if (target != preparation.screenMapping.end())
                    choices.screens[screen] = target->second;
                else
                    choices.screens.erase(screen);
            }
            // The flag is read only once an answer is there, so it has to be raised by the time
            // this loop wakes and sees that answer.
            if (!restoreReviewRefreshRequested_) {
                preparation.choices = std::move(choices);
                break;
            }

            // `choices` goes in by reference and is rewritten across the suspension; it lives in
            // this coroutine's frame, which outlasts the awaited call.
            auto checking = refreshReview(preparation, session, answer, choices, token);
            co_await std::move(checking);
            preparation.choices = choices;
            const bool stillUnclear = RestoreReviewPolicy::needsReview(
                preparation.reviewAll,
                hasScreenWithoutTarget(preparation.workingSetup, choices.screens),
                !preparation.matchPlan.unresolved.empty(),
                needsProfileChoice(preparation, preparation.matchPlan.unavailable));
            if (!stillUnclear)
                break;
            // The locked screens are taken anew, since the recovery pass may have taken up more
            // windows and so locked more screens.
            lockedScreens = publishReviewRequest(preparation, session);
        }
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

// Clears the old answer and flag before the new request appears. Otherwise the polling loop would
// take the previous round's answer as the reply to this one.
std::set<std::string> WynfoldModel::publishReviewRequest(const RestorePreparation& preparation,
                                                         const RestoreSession& session) {
    setRestoreReviewAnswer(std::nullopt);
    setRestoreReviewRefreshRequested(false);
    auto request = reviewRequest(preparation, session);
    updateRestoreProgress([](RestoreProgress& progress) {
        progress.overlayPhase = RestoreOverlayPhase::reviewing;
        progress.preparation = "Review the remaining windows.";
    });
    auto lockedScreens = request.lockedScreens;
    setRestoreReview(std::move(request));
    return lockedScreens;
}

// Runs one "Check again" in a fixed order: working values first, then recovery, then the wait for
// pending windows, then matching. `preparation` must be up to date before recovery starts, because
// `observe` uses it to restore windows while recovery is still running.
QCoro::Task<void> WynfoldModel::refreshReview(RestorePreparation& preparation,
                                              RestoreSession& session, RestoreChoices answer,
                                              RestoreChoices& choices, std::stop_token token) {
    // The windows the user left out; windows restored while apps open never include them.
    preparation.skipped = answer.skipped;
    // Each matching round adds its unavailable windows to the skipped ones, so they come back in
    // the answer. Taking them out gives them another try: with 7 unavailable and {3, 7} skipped,
    // only 3 stays skipped.
    for (const auto number : preparation.matchPlan.unavailable)
        preparation.skipped.erase(number);
    preparation.screenMapping = choices.screens;
    // Comes before the setup is copied for recovery, so that the copy is taken after the profiles
    // were stored.
    if (!choices.profiles.empty())
        rememberChosenProfiles(choices.profiles, preparation.workingSetup);

    // Recovery gets a reduced copy without windows already attempted, windows left out, and
    // windows on a screen whose target is empty. A screen with no entry at all keeps its windows
    // in the pass.
    auto recoverySetup = preparation.workingSetup;
    std::erase_if(recoverySetup.assignments, [&](const SavedAssignment& assignment) {
        const auto target = choices.screens.find(assignment.displayID);
        return session.queue.attempted().contains(assignment.id) ||
               preparation.skipped.contains(assignment.id) ||
               (target != choices.screens.end() && target->second.empty());
    });
    // Turns the chosen window ids into identities that recovery can keep. A choice whose window is
    // not in the remaining list is dropped.
    std::map<std::uint32_t, RestoreWindow> preserving;
    for (const auto& [saved, chosen] : choices.windows) {
        const auto window = std::ranges::find(preparation.remainingWindows, chosen, &AppWindow::id);
        if (window != preparation.remainingWindows.end())
            preserving.emplace(saved, window->restoreIdentity());
    }
    const std::function<bool()> hasPendingRestores = [&session] {
        return !session.pending.empty();
    };
    const RecoveryObservation observe = [this, &preparation, &session,
                                         token](AppWindowRecovery recovery) {
        return restoreAvailable(preparation, session, std::move(recovery), token);
    };
    auto recovering =
        recoverSavedAppWindows(recoverySetup, closedApps(preparation.plan), preserving, session,
                               hasPendingRestores, observe, token);
    preparation.recovery = co_await std::move(recovering);
    // Pending restores have to finish before the remaining windows are collected, or matching
    // would work on a state that is still changing.
    auto waiting = finishPendingRestores(preparation.original, session, token);
    co_await std::move(waiting);

    // The next matching round.
    checkCancellation(token);
    // An error noted during recovery or the wait is thrown here, which ends the whole review
    // through the caller's cleanup.
    if (session.result.preparationError)
        throw WynfoldError::message(*session.result.preparationError);
    refresh(OnboardingPreview::keep);
    // The choices hold ids from this older list, so it is kept to look up their identities after
    // the new list replaces it.
    const auto previousWindows = preparation.remainingWindows;
    preparation.remainingWindows = remainingWindows(session);
    const auto& remaining = preparation.remainingWindows;
    std::map<std::uint32_t, std::uint32_t> windowChoices;
    for (const auto& [saved, chosen] : choices.windows) {
        const auto before = std::ranges::find(previousWindows, chosen, &AppWindow::id);
        if (before == previousWindows.end())
            continue;
        const auto identity = before->restoreIdentity();
        // Compared by identity, so a choice survives only while the same window is still among the
        // remaining ones.
        if (std::ranges::any_of(remaining, [&](const AppWindow& window) {
                return window.restoreIdentity().hasSameIdentity(identity);
            }))
            windowChoices.emplace(saved, chosen);
    }
    // Fills only the gaps. If the user chose 4→90 and recovery offers 4→95 and 5→96, the result is
    // 4→90 and 5→96.
    for (const auto& [saved, window] : preparation.recovery.choices(remaining))
        windowChoices.emplace(saved, window); // the earlier choice wins
    // Must run while `matchPlan` is still the old one. If 7 was unavailable and {3, 7} skipped,
    // matching sees only {3} and can now place 7; should 9 turn out unavailable, the set ends as
    // {3, 9}.
    for (const auto number : preparation.matchPlan.unavailable)
        choices.skipped.erase(number);
    preparation.matchPlan =
        session.queue.matches(preparation.workingSetup.assignments, identities(remaining),
                              windowChoices, choices.skipped);
    choices.windows = preparation.matchPlan.matches;
    choices.skipped.insert(preparation.matchPlan.unavailable.begin(),
                           preparation.matchPlan.unavailable.end());
    const auto connected = connectedScreens();
    std::map<std::string, std::string> screens;
    // An empty target is a decision to leave the screen out and is kept. A target that is no
    // longer connected is dropped, so the mapping below can supply another.
    for (const auto& [saved, target] : choices.screens)
        if (target.empty() ||
            std::ranges::find(connected, target, &SavedScreen::id) != connected.end())
            screens.emplace(saved, target);
    for (const auto& [saved, target] : ScreenMatching::mapping(preparation.workingSetup, connected))
        screens.emplace(saved, target); // the earlier target wins
    choices.screens = std::move(screens);
}

} // namespace wynfold
