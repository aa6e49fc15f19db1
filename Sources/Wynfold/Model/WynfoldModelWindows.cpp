// The windows a restore works with: the ordinary windows, how a setup's saved windows pair with
// them, which live window a saved window is and whether it can be restored now (all read the
// picture of the last refresh and change nothing), and putting a window back where a snapshot
// says it was.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace wynfold {

std::vector<AppWindow> WynfoldModel::ordinaryWindows() const {
    std::set<std::uint64_t> desktops;
    for (const auto& display : displays_)
        for (const auto& desktop : display.desktops)
            desktops.insert(desktop.id);
    std::vector<AppWindow> ordinary;
    for (const auto& window : windows_)
        if (window.spaces.size() == 1 && desktops.contains(window.spaces.front()))
            ordinary.push_back(window);
    return ordinary;
}

WindowMatchPlan WynfoldModel::windowMatches(const SavedSetup& setup) const {
    std::vector<RestoreWindow> identities;
    for (const auto& window : ordinaryWindows())
        identities.push_back(window.restoreIdentity());
    return WindowMatchPlan::make(setup.assignments, identities, {}, {});
}

std::optional<AppWindow> WynfoldModel::matchingWindow(const SavedAssignment& assignment) const {
    const auto match = std::ranges::find_if(windows_, [&](const AppWindow& window) {
        return window.id == assignment.id && window.pid == assignment.pid &&
               window.bundleID == assignment.bundleID && window.launchDate == assignment.launchDate;
    });
    if (match == windows_.end())
        return std::nullopt;
    return *match;
}

std::optional<AppWindow> WynfoldModel::restorableWindow(const SavedAssignment& assignment) const {
    auto window = matchingWindow(assignment);
    if (!window || window->spaces.size() != 1)
        return std::nullopt;
    const auto space = window->spaces.front();
    const bool onConnectedDesktop = std::ranges::any_of(displays_, [space](const Display& display) {
        return std::ranges::any_of(display.desktops,
                                   [space](const Desktop& desktop) { return desktop.id == space; });
    });
    if (!onConnectedDesktop)
        return std::nullopt;
    const auto savedScreen = std::ranges::find(displays_, assignment.displayID, &Display::id);
    if (savedScreen == displays_.end() || savedScreen->desktops.empty())
        return std::nullopt;
    if (!Placement::geometryForRestore(assignment.windowSize, assignment.windowPlacement,
                                       window->frame.size, savedScreen->usableFrame))
        return std::nullopt;
    if (savedScreen->frame.contains(window->frame.center()))
        return window;
    // A window on another screen can still be moved to the saved one when every screen has
    // its own Desktops.
    if (environment_.backend.screens().screensHaveSeparateSpaces())
        return window;
    return std::nullopt;
}

QCoro::Task<void> WynfoldModel::restore(WindowSnapshot snapshot, std::stop_token cancel) {
    const auto windowID = snapshot.window.id;
    const auto saved = snapshot.window.frame;
    const auto before = engine_->frame(windowID);
    const bool alreadyAtOrigin = before && before->origin == saved.origin;
    const auto destination = snapshot.desktop;
    const std::optional<Point> exactOrigin = saved.origin;
    // Made outside the co_await, so that no argument is a temporary of the awaited expression.
    auto restoring = engine_->restoreWindow(std::move(snapshot), destination, saved.size,
                                            exactOrigin, std::move(cancel));
    co_await std::move(restoring);
    if (alreadyAtOrigin)
        co_return;
    // Apps may keep a window a little off the asked position; 2 points still counts as back.
    // A window that is no longer listed has nothing left to check.
    const auto after = engine_->frame(windowID);
    if (after &&
        (std::abs(after->minX() - saved.minX()) > 2 || std::abs(after->minY() - saved.minY()) > 2))
        throw WynfoldError::message(
            "The original Desktop was restored, but the app did not restore the exact position.");
}

} // namespace wynfold
