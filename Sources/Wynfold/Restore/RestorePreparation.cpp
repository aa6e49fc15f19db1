// The first half of every restore, up to the windows that are ready to be moved: which closed
// apps reopen, where the saved screens go, which live window stands for each saved window, what
// the user settles in the review, and a reason for every saved window that will not be moved.
#include "Wynfold/Restore/RestorePreparation.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Placement/Placement.h"
#include "WynfoldCore/Restore/RestoreReviewPolicy.h"

#include <algorithm>

namespace wynfold {
namespace {

const char* const configurationChanged =
    "The screen or Desktop configuration changed. Restore again to continue with the remaining "
    "windows.";

std::string launchErrorOr(const RestorePreparation& preparation, const std::string& bundleID,
                          std::string fallback) {
    const auto error = preparation.recovery.launchErrors.find(bundleID);
    return error == preparation.recovery.launchErrors.end() ? std::move(fallback) : error->second;
}

// The setup handed to Desktop preparation: as asked for, with the working entries (and the
// browser profiles chosen for them) in place of the saved ones; windows left closed stay.
SavedSetup handOffSetup(const RestorePreparation& preparation) {
    auto setup = preparation.original;
    for (auto& assignment : setup.assignments) {
        const auto working = std::ranges::find(preparation.workingSetup.assignments, assignment.id,
                                               &SavedAssignment::id);
        if (working != preparation.workingSetup.assignments.end())
            assignment = *working;
    }
    return setup;
}

} // namespace

QCoro::Task<PreparedRestore> WynfoldModel::preparePortableRestore(SavedSetup setup,
                                                                  ReviewOptions review,
                                                                  RestoreSession& session,
                                                                  std::stop_token token) {
    std::set<std::string> running;
    for (const auto& app : environment_.backend.workspace().runningApplications())
        if (app.bundleID && !app.isTerminated)
            running.insert(*app.bundleID);
    RestorePreparation preparation(setup, review, AppRestorePlan(setup, openClosedApps_, running));
    const auto& leftClosed = preparation.plan.skippedClosedWindowIDs();
    session.result.skippedByPreference = static_cast<std::int64_t>(leftClosed.size());
    updateRestoreProgress([&](RestoreProgress& progress) {
        progress.completed = static_cast<std::int64_t>(leftClosed.size());
    });
    preparation.screenMapping =
        ScreenMatching::mapping(preparation.workingSetup, connectedScreens());

    std::map<std::string, std::vector<const SavedAssignment*>> closedApps;
    for (const auto& assignment : setup.assignments) {
        if (!leftClosed.contains(assignment.id))
            continue;
        session.result.record(assignment, RestoreResultCategory::leftClosed,
                              "This app was closed. This setup’s restore preference keeps closed "
                              "apps closed.");
        closedApps[assignment.bundleID].push_back(&assignment);
    }
    for (const auto& [bundleID, assignments] : closedApps)
        add(assignments.front()->appName + " left closed",
            "Skipped according to this setup’s app-opening preference.", std::nullopt);
    if (preparation.workingSetup.assignments.empty())
        co_return PreparedRestore{};

    // Recovery restores what becomes ready on the way; the two share `preparation`.
    const std::function<bool()> hasPendingRestores = [&session] {
        return !session.pending.empty();
    };
    const RecoveryObservation observe = [this, &preparation, &session,
                                         token](AppWindowRecovery recovery) {
        return restoreAvailable(preparation, session, std::move(recovery), token);
    };
    auto recovering =
        recoverSavedAppWindows(preparation.workingSetup, wynfold::closedApps(preparation.plan), {},
                               session, hasPendingRestores, observe, token);
    preparation.recovery = co_await std::move(recovering);
    auto waiting = finishPendingRestores(setup, session, token);
    co_await std::move(waiting);

    checkCancellation(token);
    if (session.result.preparationError)
        throw WynfoldError::message(*session.result.preparationError);
    const auto ordinary = ordinaryWindows();
    preparation.matchPlan =
        session.queue.matches(preparation.workingSetup.assignments, identities(ordinary),
                              preparation.recovery.choices(ordinary), {});
    preparation.remainingWindows = remainingWindows(session);
    preparation.choices = RestoreChoices{.screens = preparation.screenMapping,
                                         .windows = preparation.matchPlan.matches,
                                         .skipped = preparation.matchPlan.unavailable};
    const bool needsReview = RestoreReviewPolicy::needsReview(
        preparation.reviewAll,
        hasScreenWithoutTarget(preparation.workingSetup, preparation.screenMapping),
        !preparation.matchPlan.unresolved.empty(),
        needsProfileChoice(preparation, preparation.matchPlan.unavailable));
    if (needsReview) {
        auto reviewing = reviewRestore(preparation, session, token);
        co_await std::move(reviewing);
    }

    // While preparation waited, screens and Desktops may have changed under it.
    checkCancellation(token);
    refresh(OnboardingPreview::renew);
    if (session.desktopSessionID() != engine_->desktopSessionID() ||
        session.screenIDs() != sortedScreenIDs())
        throw WynfoldError::message(configurationChanged);
    if (displays_.empty())
        throw WynfoldError::message(
            "No screen is available. Connect a screen, then try Restore again.");
    for (const auto& [saved, target] : preparation.choices.screens)
        if (!target.empty() &&
            std::ranges::find(displays_, target, &Display::id) == displays_.end())
            throw WynfoldError::message(
                "The screens changed. Try Restore again to choose the connected screens.");

    recordOutcomes(preparation, session);

    std::map<std::string, std::string> screenMapping;
    for (const auto& [saved, target] : preparation.choices.screens)
        if (!target.empty())
            screenMapping[saved] = target;
    auto placing = prepareMatchedWindows(handOffSetup(preparation), preparation.live, screenMapping,
                                         session, token);
    co_return co_await std::move(placing);
}

QCoro::Task<std::map<std::uint32_t, RestoreWindow>>
WynfoldModel::restoreAvailable(RestorePreparation& preparation, RestoreSession& session,
                               AppWindowRecovery recovery, std::stop_token token) {
    if (!preparation.reviewAll) {
        auto restoring =
            restoreReadyWindows(preparation.workingSetup, preparation.original, std::move(recovery),
                                preparation.screenMapping, preparation.skipped, session, token);
        co_await std::move(restoring);
    }
    co_return session.queue.attempted();
}

void WynfoldModel::recordOutcomes(RestorePreparation& preparation, RestoreSession& session) {
    const auto& choices = preparation.choices;
    const auto& unavailable = preparation.matchPlan.unavailable;
    const auto targetOf = [&](const SavedAssignment& assignment) -> std::optional<std::string> {
        const auto target = choices.screens.find(assignment.displayID);
        if (target == choices.screens.end())
            return std::nullopt;
        return target->second;
    };
    auto skipSet = choices.skipped;
    for (const auto& assignment : preparation.workingSetup.assignments)
        if (targetOf(assignment) == "")
            skipSet.insert(assignment.id);
    const auto finalPlan =
        session.queue.matches(preparation.workingSetup.assignments,
                              identities(preparation.remainingWindows), choices.windows, skipSet);
    const auto current = ordinaryWindows();
    const bool separateSpaces = environment_.backend.screens().screensHaveSeparateSpaces();

    // The live window that stands for the saved window now: the final match, still among the
    // remaining windows and still open after the last refresh.
    const auto currentWindow = [&](const SavedAssignment& assignment) -> std::optional<AppWindow> {
        const auto match = finalPlan.matches.find(assignment.id);
        if (match == finalPlan.matches.end())
            return std::nullopt;
        const auto remaining =
            std::ranges::find(preparation.remainingWindows, match->second, &AppWindow::id);
        if (remaining == preparation.remainingWindows.end())
            return std::nullopt;
        const auto identity = remaining->restoreIdentity();
        const auto open = std::ranges::find_if(current, [&](const AppWindow& window) {
            return window.restoreIdentity().hasSameIdentity(identity);
        });
        if (open == current.end())
            return std::nullopt;
        return *open;
    };

    for (const auto& assignment : preparation.workingSetup.assignments) {
        if (session.queue.attempted().contains(assignment.id))
            continue; // taken up while apps opened
        RestoreResultCategory category = RestoreResultCategory::unavailable;
        std::string reason;
        const auto target = targetOf(assignment);
        const bool chosen = !choices.skipped.contains(assignment.id) && target && !target->empty();
        if (chosen) {
            const auto window = currentWindow(assignment);
            const auto display = std::ranges::find(displays_, *target, &Display::id);
            if (!window) {
                reason = launchErrorOr(preparation, assignment.bundleID,
                                       "The selected window is no longer available. Open it in "
                                       "the app, then try Restore again.");
            } else if (display == displays_.end() ||
                       !Placement::geometryForRestore(assignment.windowSize,
                                                      assignment.windowPlacement,
                                                      window->frame.size, display->usableFrame)) {
                reason = "Its saved layout or destination is unavailable.";
            } else if (display->frame.contains(window->frame.center()) || separateSpaces) {
                preparation.live[assignment.id] = *window;
                continue;
            } else {
                reason = "Enable Displays have separate Spaces in macOS to restore across screens.";
            }
        } else if (unavailable.contains(assignment.id) &&
                   needsProfileChoice(preparation, {assignment.id})) {
            reason = "No Chrome profile was saved for this window. Choose its profile in the "
                     "restore review, then retry.";
        } else if (unavailable.contains(assignment.id)) {
            reason = launchErrorOr(preparation, assignment.bundleID,
                                   "No available window remains for this saved entry. Open it in "
                                   "the app, then try Restore again.");
        } else {
            category = RestoreResultCategory::leftOut;
            reason = "Left out of this restore by your selection.";
        }
        session.result.record(assignment, category, reason);
        add(assignment.appName + " skipped", reason, std::nullopt);
    }

    for (const auto& assignment : preparation.workingSetup.assignments) {
        const auto number = assignment.id;
        if (session.queue.attempted().contains(number))
            continue;
        const bool leftOut = choices.skipped.contains(number) || targetOf(assignment) == "";
        if (!unavailable.contains(number) && leftOut)
            session.result.skippedByChoice += 1;
        if (!preparation.live.contains(number))
            session.result.skipped += 1;
    }
    std::erase_if(session.needsRematch,
                  [&](std::uint32_t number) { return !preparation.live.contains(number); });
    updateRestoreProgress([&](RestoreProgress& progress) {
        progress.completed = static_cast<std::int64_t>(session.result.windows.size());
    });
}

} // namespace wynfold
