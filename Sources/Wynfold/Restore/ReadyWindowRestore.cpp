#include "Wynfold/Restore/ReadyWindowRestore.h"

#include "Wynfold/Recovery/SavedAppWindowRecovery.h"
#include "Wynfold/Restore/DesktopPreparation.h"
#include "Wynfold/Restore/DestinationCheck.h"
#include "Wynfold/Restore/FailureRollback.h"
#include "Wynfold/Restore/PendingWaits.h"
#include "Wynfold/Restore/RestoreSentences.h"
#include "Wynfold/Restore/WindowMoveLoop.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Comparison/CompletePairing.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace wynfold {
namespace {

// The ready windows matched to the saved windows of the working setup that can be placed on
// their mapped screens now (saved window number to live window).
std::map<std::uint32_t, AppWindow> readyMatches(const RestoreRun& run,
                                                const RestorePreparation& preparation,
                                                const AppWindowRecovery& recovery) {
    std::vector<AppWindow> ready;
    for (const auto& window : run.remainingWindows())
        if (run.engine.isConfirmedStandard(window))
            ready.push_back(window);
    const auto& setup = preparation.workingSetup;
    const auto plan = run.matches(setup.assignments, identities(ready), recovery.choices(ready),
                                  preparation.skipped);

    const bool separateSpaces = run.engine.backend().screens().screensHaveSeparateSpaces();
    const auto& displays = run.desktop.displays();
    const auto& screens = preparation.screenMapping;
    std::map<std::uint32_t, AppWindow> live;
    for (const auto& assignment : setup.assignments) {
        const auto match = plan.matches.find(assignment.id);
        if (match == plan.matches.end())
            continue;
        const auto window = std::ranges::find(ready, match->second, &AppWindow::id);
        const auto target = screens.find(assignment.displayID);
        if (window == ready.end() || target == screens.end() || target->second.empty())
            continue;
        // A window refused here waits for the final matching, which gives it its line.
        if (!destinationRefusal(assignment, *window, displays, target->second, separateSpaces))
            live.emplace(assignment.id, *window);
    }
    return live;
}

// Restores at once the windows of reopened apps that are ready. Throws when the screens or
// Desktop service changed, or the move loop stopped the run.
QCoro::Task<void> restoreReadyWindows(RestoreRun& run, const RestorePreparation& preparation,
                                      AppWindowRecovery recovery) {
    checkCancellation(run.token);
    if (!run.configurationUnchanged())
        throw WynfoldError::message(restoreSentences::configurationChanged);
    run.revalidateRestoredWindows();

    const auto live = readyMatches(run, preparation, recovery);
    if (live.empty()) {
        auto retrying = restorePreparedWindows(run, PreparedRestore{}, preparation.original);
        co_await std::move(retrying);
        run.throwStopReason();
        co_return;
    }

    auto screens = preparation.screenMapping;
    std::erase_if(screens, [](const auto& entry) { return entry.second.empty(); });
    auto preparing = prepareMatchedWindows(run, preparation.handOffSetup(), live, screens);
    auto entries = co_await std::move(preparing);
    auto moving = restorePreparedWindows(run, std::move(entries), preparation.original);
    co_await std::move(moving);
    checkCancellation(run.token);
    run.throwStopReason();
    run.refresh();
}

// The observation handed to app recovery after each of its passes: the app shows the desktop as
// the pass read it, then the windows that became ready are restored, unless every window is
// reviewed. Answers the run's claimed windows.
QCoro::Task<std::map<std::uint32_t, RestoreWindow>>
restoreAvailable(RestoreRun& run, RestorePreparation& preparation, AppWindowRecovery recovery) {
    run.showDesktop();
    if (!preparation.reviewAll) {
        auto restoring = restoreReadyWindows(run, preparation, std::move(recovery));
        co_await std::move(restoring);
    }
    co_return run.session.queue.attempted();
}

// The saved windows a live window already stands for: those matched now, and the undecided ones
// of an app whose candidates are enough to give each of them a window of its own, so that only
// the review is left to say which is which. Where an app's candidates fall short, one of its
// saved windows has no live window yet, and which one is not known: all of them stay with
// recovery, which asks the app for the missing window.
std::set<std::uint32_t> standingFor(const SavedSetup& setup, const WindowMatchPlan& plan) {
    std::set<std::uint32_t> covered;
    for (const auto& [saved, live] : plan.matches)
        covered.insert(saved);
    std::map<std::string, std::vector<std::uint32_t>> undecidedByApp;
    for (const auto& assignment : setup.assignments)
        if (plan.unresolved.contains(assignment.id))
            undecidedByApp[assignment.bundleID].push_back(assignment.id);
    for (const auto& [app, saved] : undecidedByApp) {
        std::map<std::uint32_t, std::size_t> liveIndex;
        std::vector<std::vector<std::size_t>> candidates;
        for (const auto id : saved) {
            auto& row = candidates.emplace_back();
            for (const auto live : plan.unresolved.at(id))
                row.push_back(liveIndex.try_emplace(live, liveIndex.size()).first->second);
        }
        if (completePairingExists(candidates, liveIndex.size()))
            covered.insert(saved.begin(), saved.end());
    }
    return covered;
}

// How many new windows each app needs for its saved windows that recovery gets: as many as the
// live windows, each standing for one saved window at most, cannot cover.
std::map<std::string, std::size_t> missingWindows(const SavedSetup& recovered,
                                                  const WindowMatchPlan& plan) {
    std::map<std::string, std::vector<std::vector<std::size_t>>> candidatesByApp;
    std::map<std::string, std::map<std::uint32_t, std::size_t>> liveIndexByApp;
    for (const auto& assignment : recovered.assignments) {
        auto& liveIndex = liveIndexByApp[assignment.bundleID];
        auto& row = candidatesByApp[assignment.bundleID].emplace_back();
        if (const auto unresolved = plan.unresolved.find(assignment.id);
            unresolved != plan.unresolved.end())
            for (const auto live : unresolved->second)
                row.push_back(liveIndex.try_emplace(live, liveIndex.size()).first->second);
    }
    std::map<std::string, std::size_t> missing;
    for (const auto& [app, candidates] : candidatesByApp)
        missing[app] =
            candidates.size() - largestPairingSize(candidates, liveIndexByApp[app].size());
    return missing;
}

// The saved windows app recovery has to wait for: those that no live window can stand for yet.
// A saved window that a live window stands for is restored the ordinary way, or settled in the
// review; waiting for it in recovery would only hold the restore up until a check of its window
// had run.
struct WindowsToRecover {
    SavedSetup setup;
    std::map<std::string, std::size_t> missingWindows; // by app
};

WindowsToRecover windowsToRecover(const RestoreRun& run, SavedSetup setup,
                                  const std::map<std::uint32_t, RestoreWindow>& preserving) {
    run.readDesktop();
    const auto ordinary = run.desktop.ordinaryWindows();
    const AppWindowRecovery chosen{.preserved = preserving};
    const auto plan =
        run.matches(setup.assignments, identities(ordinary), chosen.choices(ordinary), {});
    const auto covered = standingFor(setup, plan);
    std::erase_if(setup.assignments, [&](const SavedAssignment& assignment) {
        return covered.contains(assignment.id);
    });
    auto missing = missingWindows(setup, plan);
    return {std::move(setup), std::move(missing)};
}

} // namespace

QCoro::Task<void> recoverWithReadyWindows(RestoreRun& run, RestorePreparation& preparation,
                                          SavedSetup setup,
                                          std::map<std::uint32_t, RestoreWindow> preserving) {
    auto recovered = windowsToRecover(run, std::move(setup), preserving);
    RecoveryRequest request{
        .setup = std::move(recovered.setup),
        .missingWindows = std::move(recovered.missingWindows),
        .closedApps = closedApps(preparation.plan),
        .preserving = std::move(preserving),
        .hasPendingRestores = [&run] { return !run.session.pending.empty(); },
        .onObservation =
            [&run, &preparation](AppWindowRecovery recovery) {
                return restoreAvailable(run, preparation, std::move(recovery));
            },
    };
    auto recovering = recoverSavedAppWindows(run, std::move(request));
    preparation.recovery = co_await std::move(recovering);
    auto waiting = finishPendingRestores(run, preparation.original);
    co_await std::move(waiting);
}

} // namespace wynfold
