#include "Wynfold/Restore/RestorePreparation.h"

#include "Wynfold/Restore/DesktopPreparation.h"
#include "Wynfold/Restore/DestinationCheck.h"
#include "Wynfold/Restore/ReadyWindowRestore.h"
#include "Wynfold/Restore/RestoreReviewRound.h"
#include "Wynfold/Restore/RestoreSentences.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <algorithm>

namespace wynfold {
namespace {

// Why the saved window's own start failed, else why its app's did, else `fallback`.
std::string launchErrorOr(const RestorePreparation& preparation, const SavedAssignment& assignment,
                          std::string fallback) {
    const auto& recovery = preparation.recovery;
    if (const auto own = recovery.windowLaunchErrors.find(assignment.id);
        own != recovery.windowLaunchErrors.end())
        return own->second;
    const auto error = recovery.launchErrors.find(assignment.bundleID);
    return error == recovery.launchErrors.end() ? std::move(fallback) : error->second;
}

// Which closed apps reopen follows the setup's choice and the apps running now.
AppRestorePlan appRestorePlan(const RestoreRun& run, const SavedSetup& setup) {
    std::set<std::string> running;
    for (const auto& app : run.engine.backend().workspace().runningApplications())
        if (app.bundleID && !app.isTerminated)
            running.insert(*app.bundleID);
    return AppRestorePlan(setup, run.host.opensClosedApps(), running);
}

// The windows of apps that stay closed get their line, and each such app one activity entry.
void setAsideClosedApps(RestoreRun& run, const RestorePreparation& preparation) {
    const auto& leftClosed = preparation.plan.skippedClosedWindowIDs();
    run.session.result.skippedByPreference = static_cast<std::int64_t>(leftClosed.size());
    run.host.updateRestoreProgress([&](RestoreProgress& progress) {
        progress.completed = static_cast<std::int64_t>(leftClosed.size());
    });
    std::map<std::string, std::vector<const SavedAssignment*>> closedApps;
    for (const auto& assignment : preparation.original.assignments) {
        if (!leftClosed.contains(assignment.id))
            continue;
        run.session.result.record(assignment, RestoreResultCategory::leftClosed,
                                  "This app was closed. This setup’s restore preference keeps "
                                  "closed apps closed.");
        closedApps[assignment.bundleID].push_back(&assignment);
    }
    for (const auto& [bundleID, assignments] : closedApps)
        run.host.addActivity(assignments.front()->appName + " left closed",
                             "Skipped according to this setup’s app-opening preference.",
                             std::nullopt);
}

// The first matching round, over the ordinary windows no saved window of the run has claimed,
// with the windows app recovery chose; its pairs are the review's initial choices.
void matchFirstRound(RestoreRun& run, RestorePreparation& preparation) {
    const auto ordinary = run.desktop.ordinaryWindows();
    preparation.matchPlan = run.matches(preparation.workingSetup.assignments, identities(ordinary),
                                        preparation.recovery.choices(ordinary), {});
    preparation.remainingWindows = run.remainingWindows();
    preparation.choices = RestoreChoices{.screens = preparation.screenMapping,
                                         .windows = preparation.matchPlan.matches,
                                         .skipped = preparation.matchPlan.unavailable};
}

// While preparation waited, screens and Desktops may have changed under it.
void checkScreensUnchanged(RestoreRun& run, const RestorePreparation& preparation) {
    checkCancellation(run.token);
    run.refresh();
    if (!run.configurationUnchanged())
        throw WynfoldError::message(restoreSentences::configurationChanged);
    const auto& displays = run.desktop.displays();
    if (displays.empty())
        throw WynfoldError::message(
            "No screen is available. Connect a screen, then try Restore again.");
    for (const auto& [saved, target] : preparation.choices.screens)
        if (!target.empty() && std::ranges::find(displays, target, &Display::id) == displays.end())
            throw WynfoldError::message(
                "The screens changed. Try Restore again to choose the connected screens.");
}

// The final matching round and what deciding each saved window's outcome reads.
class FinalMatching {
public:
    FinalMatching(const RestoreRun& run, const RestorePreparation& preparation)
        : preparation_(preparation)
        , displays_(run.desktop.displays())
        , current_(run.desktop.ordinaryWindows())
        , separateSpaces_(run.engine.backend().screens().screensHaveSeparateSpaces()) {
        const auto& choices = preparation.choices;
        auto skipped = choices.skipped;
        for (const auto& assignment : preparation.workingSetup.assignments)
            if (targetOf(assignment) == "")
                skipped.insert(assignment.id);
        plan_ = run.matches(preparation.workingSetup.assignments,
                            identities(preparation.remainingWindows), choices.windows, skipped);
    }

    // The connected screen chosen for the saved window's screen; empty when it is left out,
    // absent when none is chosen.
    std::optional<std::string> targetOf(const SavedAssignment& assignment) const {
        const auto target = preparation_.choices.screens.find(assignment.displayID);
        if (target == preparation_.choices.screens.end())
            return std::nullopt;
        return target->second;
    }

    // The live window the saved window goes to, or the line it ends with instead.
    struct Outcome {
        std::optional<AppWindow> window;
        RestoreResultCategory category = RestoreResultCategory::unavailable;
        std::string reason;
    };
    Outcome outcomeOf(const SavedAssignment& assignment) const {
        const auto& unavailable = preparation_.matchPlan.unavailable;
        const auto target = targetOf(assignment);
        if (!preparation_.choices.skipped.contains(assignment.id) && target && !target->empty())
            return chosenOutcome(assignment, *target);
        if (unavailable.contains(assignment.id) &&
            needsProfileChoice(preparation_, {assignment.id}))
            return {.reason = "No " +
                              (assignment.appName.empty() ? "browser" : assignment.appName) +
                              " profile was saved for this window. Choose its profile in the "
                              "restore review, then retry."};
        if (unavailable.contains(assignment.id))
            return {.reason = launchErrorOr(preparation_, assignment,
                                            "No available window remains for this saved entry. "
                                            "Open it in the app, then try Restore again.")};
        return {.category = RestoreResultCategory::leftOut,
                .reason = "Left out of this restore by your selection."};
    }

private:
    // A saved window the user keeps in the restore, on the connected screen `target`.
    Outcome chosenOutcome(const SavedAssignment& assignment, const std::string& target) const {
        const auto window = currentWindow(assignment);
        if (!window)
            return {.reason = launchErrorOr(preparation_, assignment,
                                            "The selected window is no longer available. Open "
                                            "it in the app, then try Restore again.")};
        if (auto refusal =
                destinationRefusal(assignment, *window, displays_, target, separateSpaces_))
            return {.reason = std::move(*refusal)};
        return {.window = window};
    }

    // The live window that stands for the saved window now: the final match, still among the
    // remaining windows and still open after the last refresh.
    std::optional<AppWindow> currentWindow(const SavedAssignment& assignment) const {
        const auto match = plan_.matches.find(assignment.id);
        if (match == plan_.matches.end())
            return std::nullopt;
        const auto& remainingWindows = preparation_.remainingWindows;
        const auto remaining = std::ranges::find(remainingWindows, match->second, &AppWindow::id);
        if (remaining == remainingWindows.end())
            return std::nullopt;
        const auto identity = remaining->restoreIdentity();
        const auto open = std::ranges::find_if(current_, [&](const AppWindow& window) {
            return window.restoreIdentity().hasSameIdentity(identity);
        });
        if (open == current_.end())
            return std::nullopt;
        return *open;
    }

    const RestorePreparation& preparation_;
    const std::vector<Display>& displays_;
    std::vector<AppWindow> current_; // the ordinary windows after the last refresh
    bool separateSpaces_;
    WindowMatchPlan plan_;
};

// The run's counts of windows left out and skipped, over the windows not taken up while apps
// opened.
void countSkippedWindows(RestoreRun& run, const RestorePreparation& preparation,
                         const FinalMatching& matching) {
    auto& result = run.session.result;
    for (const auto& assignment : preparation.workingSetup.assignments) {
        const auto number = assignment.id;
        if (run.session.queue.attempted().contains(number))
            continue;
        const bool leftOut =
            preparation.choices.skipped.contains(number) || matching.targetOf(assignment) == "";
        if (!preparation.matchPlan.unavailable.contains(number) && leftOut)
            result.skippedByChoice += 1;
        if (!preparation.live.contains(number))
            result.skipped += 1;
    }
}

// The final matching: the windows that go to Desktop preparation in `preparation.live`, and one
// line and activity entry for every other saved window not taken up while apps opened.
void recordOutcomes(RestoreRun& run, RestorePreparation& preparation) {
    const FinalMatching matching(run, preparation);
    for (const auto& assignment : preparation.workingSetup.assignments) {
        if (run.session.queue.attempted().contains(assignment.id))
            continue; // taken up while apps opened
        auto outcome = matching.outcomeOf(assignment);
        if (outcome.window) {
            preparation.live[assignment.id] = *outcome.window;
            continue;
        }
        run.session.result.record(assignment, outcome.category, outcome.reason);
        run.host.addActivity(assignment.appName + " skipped", outcome.reason, std::nullopt);
    }
    countSkippedWindows(run, preparation, matching);
    std::erase_if(run.session.needsRematch,
                  [&](std::uint32_t number) { return !preparation.live.contains(number); });
    run.countCompletedWindows();
}

} // namespace

SavedSetup RestorePreparation::handOffSetup() const {
    auto setup = original;
    for (auto& assignment : setup.assignments) {
        const auto working =
            std::ranges::find(workingSetup.assignments, assignment.id, &SavedAssignment::id);
        if (working != workingSetup.assignments.end())
            assignment = *working;
    }
    return setup;
}

QCoro::Task<PreparedRestore> preparePortableRestore(RestoreRun& run, SavedSetup setup,
                                                    ReviewOptions review) {
    RestorePreparation preparation(setup, review, appRestorePlan(run, setup));
    setAsideClosedApps(run, preparation);
    preparation.screenMapping =
        ScreenMatching::mapping(preparation.workingSetup, run.desktop.connectedScreens());
    if (preparation.workingSetup.assignments.empty())
        co_return PreparedRestore{};

    auto recovering = recoverWithReadyWindows(run, preparation, preparation.workingSetup, {});
    co_await std::move(recovering);
    checkCancellation(run.token);
    run.throwStopReason();
    matchFirstRound(run, preparation);
    if (needsReview(preparation, preparation.screenMapping)) {
        auto reviewing = reviewRestore(run, preparation);
        co_await std::move(reviewing);
    }

    checkScreensUnchanged(run, preparation);
    recordOutcomes(run, preparation);
    std::map<std::string, std::string> screenMapping;
    for (const auto& [saved, target] : preparation.choices.screens)
        if (!target.empty())
            screenMapping[saved] = target;
    auto placing =
        prepareMatchedWindows(run, preparation.handOffSetup(), preparation.live, screenMapping);
    co_return co_await std::move(placing);
}

} // namespace wynfold
