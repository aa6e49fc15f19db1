// Whether a saved window can be restored now (read from the picture of the last refresh), and
// putting a window back where a snapshot says it was.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>
#include <set>

namespace wynfold {

std::optional<AppWindow> WynfoldModel::restorableWindow(const SavedAssignment& assignment) const {
    auto window = picture_.matchingWindow(assignment);
    if (!window || window->spaces.size() != 1)
        return std::nullopt;
    const auto space = window->spaces.front();
    const bool onConnectedDesktop =
        std::ranges::any_of(picture_.displays(), [space](const Display& display) {
            return std::ranges::any_of(
                display.desktops, [space](const Desktop& desktop) { return desktop.id == space; });
        });
    if (!onConnectedDesktop)
        return std::nullopt;
    const auto savedScreen =
        std::ranges::find(picture_.displays(), assignment.displayID, &Display::id);
    if (savedScreen == picture_.displays().end() || savedScreen->desktops.empty())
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
    // A window that is no longer listed has nothing left to check.
    const auto after = engine_->frame(windowID);
    if (after &&
        !Placement::unchangedOrigin(after->origin, saved.origin, Placement::putBackTolerance))
        throw WynfoldError::message(
            "The original Desktop was restored, but the app did not restore the exact position.");
}

} // namespace wynfold
