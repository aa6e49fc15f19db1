// The review round of a restore: when screens, windows or browser profiles stay unclear, or the
// user asked to review every window, the restore publishes a request in the model's
// `restoreReview`, which the review sheet shows, and waits for the sheet's answer in
// `restoreReviewAnswer`. The model's three review fields are the whole channel between the two.
//
// This is the round's least form: every answer is taken as final. Checking again (the answer
// that comes with `restoreReviewRefreshRequested`) will run another recovery pass and matching
// round before the answer counts.
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Restore/RestorePreparation.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Matching/ScreenMatching.h"

#include <algorithm>

namespace wynfold {
namespace {

constexpr auto answerPollStep = platform::seconds(0.1);

// Why the review opens, for the usage event.
std::string reviewReason(const RestorePreparation& preparation) {
    if (preparation.reviewAll)
        return "requested";
    const auto saved = ScreenMatching::savedScreens(preparation.workingSetup);
    const bool screenWithoutTarget = std::ranges::any_of(saved, [&](const SavedScreen& screen) {
        return !preparation.screenMapping.contains(screen.id);
    });
    return screenWithoutTarget ? "screens" : "windows";
}

} // namespace

RestoreReviewRequest WynfoldModel::reviewRequest(const RestorePreparation& preparation,
                                                 const RestoreSession& session) const {
    const auto& attempted = session.queue.attempted();
    const auto& unavailable = preparation.matchPlan.unavailable;
    RestoreReviewRequest request{.setup = preparation.workingSetup,
                                 .screens = connectedScreens(),
                                 .windows = preparation.remainingWindows,
                                 .initial = preparation.choices,
                                 .reviewAllWindows = preparation.reviewAll,
                                 .unavailable = unavailable,
                                 .completedCount =
                                     session.result.restored + session.result.unchanged,
                                 .availableProfiles = engine_->chromeProfiles.availableProfiles()};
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
    return request;
}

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
        if (engine_->restoreTrace)
            engine_->restoreTrace->record("review", reviewStart, clock().now());
    };
    try {
        setRestoreReviewAnswer(std::nullopt);
        setRestoreReviewRefreshRequested(false);
        auto request = reviewRequest(preparation, session);
        updateRestoreProgress([](RestoreProgress& progress) {
            progress.overlayPhase = RestoreOverlayPhase::reviewing;
            progress.preparation = "Review the remaining windows.";
        });
        const auto lockedScreens = request.lockedScreens;
        setRestoreReview(std::move(request));

        while (!restoreReviewAnswer_) {
            checkCancellation(token);
            // The sheet was closed, or the request taken away, without an answer.
            if (!restoreReview_)
                throw CancellationError();
            co_await sleep(clock(), answerPollStep, token);
        }

        auto choices = *restoreReviewAnswer_;
        for (const auto& screen : lockedScreens) {
            const auto target = preparation.screenMapping.find(screen);
            if (target != preparation.screenMapping.end())
                choices.screens[screen] = target->second;
            else
                choices.screens.erase(screen);
        }
        preparation.choices = std::move(choices);
    } catch (...) {
        leave();
        throw;
    }
    leave();
}

} // namespace wynfold
