// Restoring, while app recovery still runs, the windows of reopened apps that are ready: the
// windows no saved window has claimed yet and whose standard-window check has succeeded are
// matched to the saved windows and moved at once, so that a restore does not wait for the
// slowest app before it moves anything.
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>

namespace wynfold {

QCoro::Task<void> WynfoldModel::restoreReadyWindows(SavedSetup setup, SavedSetup original,
                                                    AppWindowRecovery recovery,
                                                    std::map<std::string, std::string> screens,
                                                    std::set<std::uint32_t> skipped,
                                                    RestoreSession& session,
                                                    std::stop_token token) {
    checkCancellation(token);
    if (!configurationUnchanged(session))
        throw WynfoldError::message("The screen or Desktop configuration changed. Restore again "
                                    "to continue with the remaining windows.");
    revalidateRestoredWindows(session);

    std::vector<AppWindow> ready;
    for (const auto& window : remainingWindows(session))
        if (engine_->isConfirmedStandard(window))
            ready.push_back(window);
    std::vector<RestoreWindow> identities;
    for (const auto& window : ready)
        identities.push_back(window.restoreIdentity());
    const auto plan =
        session.queue.matches(setup.assignments, identities, recovery.choices(ready), skipped);

    const bool separateSpaces = environment_.backend.screens().screensHaveSeparateSpaces();
    std::map<std::uint32_t, AppWindow> live;
    for (const auto& assignment : setup.assignments) {
        const auto match = plan.matches.find(assignment.id);
        if (match == plan.matches.end())
            continue;
        const auto window = std::ranges::find(ready, match->second, &AppWindow::id);
        const auto target = screens.find(assignment.displayID);
        if (window == ready.end() || target == screens.end() || target->second.empty())
            continue;
        const auto screen = std::ranges::find(displays_, target->second, &Display::id);
        if (screen == displays_.end() ||
            !Placement::geometryForRestore(assignment.windowSize, assignment.windowPlacement,
                                           window->frame.size, screen->usableFrame))
            continue;
        if (!separateSpaces && !screen->frame.contains(window->frame.center()))
            continue;
        live.emplace(assignment.id, *window);
    }

    if (live.empty()) {
        auto retrying = restorePreparedWindows(PreparedRestore{}, original, session, token);
        co_await std::move(retrying);
        if (session.result.preparationError)
            throw WynfoldError::message(*session.result.preparationError);
        co_return;
    }

    // The full setup carries the working setup's version of each saved window (chosen browser
    // profiles travel along).
    auto prepared = original;
    for (auto& assignment : prepared.assignments) {
        const auto working =
            std::ranges::find(setup.assignments, assignment.id, &SavedAssignment::id);
        if (working != setup.assignments.end())
            assignment = *working;
    }
    std::erase_if(screens, [](const auto& entry) { return entry.second.empty(); });
    auto preparing = prepareMatchedWindows(prepared, live, screens, session, token);
    auto entries = co_await std::move(preparing);
    auto moving = restorePreparedWindows(std::move(entries), original, session, token);
    co_await std::move(moving);
    checkCancellation(token);
    if (session.result.preparationError)
        throw WynfoldError::message(*session.result.preparationError);
    refresh(OnboardingPreview::keep);
}

} // namespace wynfold
