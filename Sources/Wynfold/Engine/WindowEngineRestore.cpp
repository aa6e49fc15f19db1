// Giving one live window its saved Desktop, position and size, refusing what cannot work before
// anything changes.
#include "Wynfold/Engine/WaitUntil.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Engine/ScreenHolding.h"
#include "WynfoldCore/Placement/Placement.h"
#include "WynfoldSystem/WindowSpaceMove.h"

#include <algorithm>
#include <utility>

namespace wynfold {
namespace {

// holdGoal hands both limits to waitUntil: at most 2.4 seconds of waiting, within which the goal
// has to hold for 0.1 seconds.
const platform::Duration finalWaitLimit = platform::seconds(2.4);
const platform::Duration finalStableTime = platform::seconds(0.1);

// Used both when the window was already in place and after a finished move. A screen named "Left"
// and index 2 give "Verified Left · Desktop 2, window position, and size."
std::string restoreConfirmation(const Display& screen, const Desktop& desktop) {
    return "Verified " + screen.name + " · Desktop " + std::to_string(desktop.index) +
           ", window position, and size.";
}

// The connected screen and its Desktop that `destination` names.
std::pair<Display, Desktop> liveDestination(const std::vector<Display>& screens,
                                            const Desktop& destination) {
    // Matching is by id alone and the live entries are returned, so later steps use the screen's
    // present frame and not what the caller remembered.
    const auto screen = std::ranges::find(screens, destination.displayID, &Display::id);
    if (screen != screens.end()) {
        const auto desktop = std::ranges::find(screen->desktops, destination.id, &Desktop::id);
        if (desktop != screen->desktops.end())
            return {*screen, *desktop};
    }
    // Reached when the screen is gone, and also when the screen is there but no longer lists the
    // Desktop. A Desktop that now sits on another screen counts as missing too.
    throw WynfoldError::message("The destination is no longer available. Refresh and try again.");
}

} // namespace

// Throws on the first condition that fails, so the user sees one message at a time. restoreWindow
// calls it before the window is touched.
void WindowEngine::requireRestorable(Size size) {
    if (!backend_.accessibility().isProcessTrusted())
        throw WynfoldError::message("Allow window access to restore window sizes.");
    if (!WSMoveBridgedIsAvailable())
        throw WynfoldError::message("Desktop movement is unavailable in this desktop environment.");
    if (!Placement::validSize(size))
        throw WynfoldError::message(
            "This setup has an invalid window size. Update it from your current windows.");
}

// Picks the top-left corner the window will get. An exact origin is taken as it is; without one,
// the corner is worked out from the window's current frame, carried from the usable area of its
// present screen to that of the target.
Point WindowEngine::restoreOrigin(const Rect& current, const std::vector<Display>& screens,
                                  const Display& target, Size size,
                                  std::optional<Point> exactOrigin) {
    const auto source = screenHolding(current, screens);
    // Applies to exact origins as well; a move within one screen does not need separate Desktops.
    if (source->id != target.id && !backend_.screens().screensHaveSeparateSpaces())
        throw WynfoldError::message("Give each screen its own Desktops in your window manager’s "
                                    "workspace settings before restoring across screens.");
    Point origin;
    if (exactOrigin) {
        origin = *exactOrigin;
    } else {
        // Only this branch can refuse a size that does not fit the target's usable area.
        const auto kept =
            Placement::restoredFrame(current, source->usableFrame, target.usableFrame, size);
        if (!kept)
            throw WynfoldError::message("The saved window size does not fit this screen. Update "
                                        "the setup with a size that fits.");
        origin = kept->origin;
    }
    // Checks both kinds of origin, since an exact one has passed no other test here.
    if (!Placement::validFrame(Rect{origin, size}))
        throw WynfoldError::message(
            "This window’s saved position is invalid. Update the setup from your current windows.");
    return origin;
}

// Reads the Desktop membership itself but takes the frame from the caller, who must pass one just
// read or the two may describe different moments.
bool WindowEngine::reachedGoal(const AppWindow& window, const Rect& frame,
                               const RestoreGoal& goal) {
    return Placement::matchesRestore(membership(window.id), goal.desktop.id, frame,
                                     goal.screen.frame, goal.size, goal.origin);
}

// Resizes to a transit size, moves, then resizes to the goal. The parameters are values because
// the coroutine still uses them after it has been suspended.
QCoro::Task<void> WindowEngine::moveTowardGoal(AppWindow window, Rect current, RestoreGoal goal,
                                               std::stop_token cancel) {
    co_await verifyStandardWindow(window, cancel);
    // A window already at its goal size within the tolerance is not asked whether its size is
    // writable, so a window of fixed size can still be moved.
    if (!Placement::unchangedSize(current.size, goal.size, Placement::restoreGeometryTolerance)) {
        // Named before the await: GCC 12 may destroy a temporary argument of a coroutine twice.
        const ElementAction sizeCheck = [this](const platform::AXElement& element) {
            requireWritableSize(element);
        };
        co_await withWindowAccessibility(window, sizeCheck, cancel);
    }
    co_await resizeAndVerify(
        window, Placement::transitSize(current.size, goal.size, goal.screen.usableFrame), cancel);

    checkCancellation(cancel);
    // Read again because the resize above may have shifted the window, which makes `current` out
    // of date.
    const auto fresh = this->snapshot(window);
    const bool alreadyThere = Placement::unchangedOrigin(fresh.window.frame.origin, goal.origin,
                                                         Placement::restoreGeometryTolerance);
    const std::optional<Point> moveOrigin =
        alreadyThere ? std::nullopt : std::optional<Point>(goal.origin);
    // The size check is skipped because the window may still have its transit size here; the next
    // step sets the goal size.
    co_await move(fresh, goal.desktop, moveOrigin, SizeCheck::skip, cancel);
    co_await resizeAndVerify(window, goal.size, cancel);
}

// Runs after moveTowardGoal: corrects the position once if needed, then waits until Desktop,
// position and size all match.
QCoro::Task<void> WindowEngine::holdGoal(AppWindow window, RestoreGoal goal,
                                         std::stop_token cancel) {
    checkCancellation(cancel);
    // The last resize may have moved the window. If no frame can be read, the correction is left
    // out and the wait below decides.
    if (const auto now = frame(window.id);
        now &&
        !Placement::unchangedOrigin(now->origin, goal.origin, Placement::restoreGeometryTolerance))
        co_await setPosition(window, goal.origin, cancel);
    bool arrived = false;
    // Captures locals by reference, which is sound because the coroutine's frame keeps them alive
    // until the awaited wait ends.
    const std::function<bool()> holds = [&] {
        validateIdentity(window);
        const auto now = frame(window.id);
        const bool there = now && reachedGoal(window, *now, goal);
        // Stays true once set. Readings of false, true, false leave it true, so a failed wait ends
        // in the second message below and not the first.
        arrived = arrived || there;
        return there;
    };
    const bool held = co_await waitUntil(backend_.clock(), finalWaitLimit, finalStableTime, holds,
                                         cancel, changes_.get());
    if (held)
        co_return;
    // On X11 the window manager places every window: one that never arrived was held off by it,
    // and only a window that arrived and left again was moved on by its app.
    if (!arrived)
        throw WynfoldError::windowNotReady(
            "The window manager kept this window from its saved position, size, or Desktop. "
            "Check the window manager’s settings for this window, then try again.");
    throw WynfoldError::windowNotReady(
        "The window did not keep its saved position, size, or destination. Check the app’s "
        "window restrictions and try again.");
}

// Everything up to the goal only reads and may throw with the window unchanged; moveTowardGoal is
// the first step that changes it.
QCoro::Task<std::string> WindowEngine::restoreWindow(WindowSnapshot snapshot, Desktop destination,
                                                     Size size, std::optional<Point> exactOrigin,
                                                     std::stop_token cancel) {
    const AppWindow window = snapshot.window;
    checkCancellation(cancel);
    validateIdentity(window);
    requireRestorable(size);
    const auto screens = displays();
    const auto live = liveDestination(screens, destination);

    // Checked again after the screens were read, so that the frame read next belongs to the window
    // meant.
    validateIdentity(window);
    const auto current = frame(window.id);
    if (!current)
        throw WynfoldError::windowNotReady(
            "This desktop environment is refreshing this window’s position.");
    // The goal is fixed once, from the frame before any change, and the same values serve the move
    // and the final check.
    const RestoreGoal goal{.screen = live.first,
                           .desktop = live.second,
                           .size = size,
                           .origin =
                               restoreOrigin(*current, screens, live.first, size, exactOrigin)};
    // A window already in place is confirmed without being resized or moved.
    if (reachedGoal(window, *current, goal))
        co_return restoreConfirmation(goal.screen, goal.desktop);

    co_await moveTowardGoal(window, *current, goal, cancel);
    co_await holdGoal(window, goal, cancel);
    co_return restoreConfirmation(goal.screen, goal.desktop);
}

// Restores the window to the Desktop and frame its snapshot recorded, then checks the position
// once more with a tolerance of its own.
QCoro::Task<void> WindowEngine::putBack(WindowSnapshot snapshot, std::stop_token cancel) {
    // What is needed later is copied out first, because the snapshot is moved into restoreWindow
    // below.
    const auto windowID = snapshot.window.id;
    const auto saved = snapshot.window.frame;
    const auto before = frame(windowID);
    // Exact equality, without a tolerance: a window even slightly off its saved origin still gets
    // the check at the end.
    const bool alreadyAtOrigin = before && before->origin == saved.origin;
    const auto destination = snapshot.desktop;
    // Given as the exact origin, so that restoreOrigin keeps the saved corner and does not work
    // out a new one.
    const std::optional<Point> exactOrigin = saved.origin;
    // Made outside the co_await, so that no argument is a temporary of the awaited expression.
    auto restoring =
        restoreWindow(std::move(snapshot), destination, saved.size, exactOrigin, std::move(cancel));
    co_await std::move(restoring);
    if (alreadyAtOrigin)
        co_return;
    // A window that is no longer listed has nothing left to check.
    const auto after = frame(windowID);
    if (after &&
        !Placement::unchangedOrigin(after->origin, saved.origin, Placement::putBackTolerance))
        throw WynfoldError::message(
            "The original Desktop was restored, but the app did not restore the exact position.");
}

} // namespace wynfold
