// Giving one live window its saved Desktop, position and size, refusing what cannot work before
// anything changes.
#include "Wynfold/Engine/WaitUntil.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Runtime/Cancellation.h"
#include "WynfoldCore/Engine/ScreenHolding.h"
#include "WynfoldCore/Placement/Placement.h"
#include "WynfoldSystem/WindowSpaceMove.h"

namespace wynfold {
namespace {

constexpr double tolerance = Placement::restoreGeometryTolerance;
const platform::Duration finalWaitLimit = platform::seconds(2.4);
const platform::Duration finalStableTime = platform::seconds(0.1);

std::string restoreConfirmation(const Display& screen, const Desktop& desktop) {
    return "Verified " + screen.name + " · Desktop " + std::to_string(desktop.index) +
           ", window position, and size.";
}

} // namespace

QCoro::Task<std::string> WindowEngine::restoreWindow(WindowSnapshot snapshot, Desktop destination,
                                                     Size size, std::optional<Point> exactOrigin,
                                                     std::stop_token cancel) {
    const AppWindow window = snapshot.window;
    checkCancellation(cancel);
    validateIdentity(window);
    if (!backend_.accessibility().isProcessTrusted())
        throw WynfoldError::message("Allow window access to restore window sizes.");
    if (!WSMoveBridgedIsAvailable())
        throw WynfoldError::message("Desktop movement is unavailable on this desktop.");
    if (!Placement::validSize(size))
        throw WynfoldError::message(
            "This setup has an invalid window size. Update it from your current windows.");

    const auto screens = displays();
    std::optional<Display> target;
    std::optional<Desktop> targetDesktop;
    for (const auto& screen : screens) {
        if (screen.id != destination.displayID)
            continue;
        for (const auto& desktop : screen.desktops)
            if (desktop.id == destination.id)
                targetDesktop = desktop;
        target = screen;
        break;
    }
    if (!target || !targetDesktop)
        throw WynfoldError::message(
            "The destination is no longer available. Refresh and try again.");

    validateIdentity(window);
    const auto current = frame(window.id);
    if (!current)
        throw WynfoldError::windowNotReady("This desktop is refreshing this window’s position.");
    const auto source = screenHolding(*current, screens);
    if (source->id != target->id && !backend_.screens().screensHaveSeparateSpaces())
        throw WynfoldError::message(
            "Enable Displays have separate Spaces in macOS before restoring across screens.");

    Point targetOrigin;
    if (exactOrigin) {
        targetOrigin = *exactOrigin;
    } else {
        const auto kept =
            Placement::restoredFrame(*current, source->usableFrame, target->usableFrame, size);
        if (!kept)
            throw WynfoldError::message("The saved window size does not fit this screen. Update "
                                        "the setup with a size that fits.");
        targetOrigin = kept->origin;
    }
    if (!Placement::validFrame(Rect{targetOrigin, size}))
        throw WynfoldError::message(
            "This window’s saved position is invalid. Update the setup from your current windows.");

    const auto matches = [&, spaceID = targetDesktop->id,
                          screenFrame = target->frame](const Rect& now) {
        return Placement::matchesRestore(membership(window.id), spaceID, now, screenFrame, size,
                                         targetOrigin);
    };
    if (matches(*current))
        co_return restoreConfirmation(*target, *targetDesktop);

    co_await verifyStandardWindow(window, cancel);
    if (!Placement::unchangedSize(current->size, size, tolerance)) {
        // Named before the await: GCC 12 may destroy a temporary argument of a coroutine twice.
        const ElementAction sizeCheck = [this](const platform::AXElement& element) {
            requireWritableSize(element);
        };
        co_await withWindowAccessibility(window, sizeCheck, cancel);
    }
    co_await resizeAndVerify(
        window, Placement::transitSize(current->size, size, target->usableFrame), cancel);

    checkCancellation(cancel);
    const auto fresh = this->snapshot(window);
    const bool alreadyThere =
        Placement::unchangedOrigin(fresh.window.frame.origin, targetOrigin, tolerance);
    const std::optional<Point> moveOrigin =
        alreadyThere ? std::nullopt : std::optional<Point>(targetOrigin);
    co_await move(fresh, *targetDesktop, moveOrigin, false, cancel);
    co_await resizeAndVerify(window, size, cancel);

    checkCancellation(cancel);
    if (const auto now = frame(window.id);
        now && !Placement::unchangedOrigin(now->origin, targetOrigin, tolerance))
        co_await setPosition(window, targetOrigin, cancel);
    const std::function<bool()> holds = [&] {
        validateIdentity(window);
        const auto now = frame(window.id);
        return now && matches(*now);
    };
    const bool held =
        co_await waitUntil(backend_.clock(), finalWaitLimit, finalStableTime, holds, cancel);
    if (!held)
        throw WynfoldError::windowNotReady(
            "The window did not keep its saved position, size, or destination. Check "
            "the app’s window restrictions and try again.");
    co_return restoreConfirmation(*target, *targetDesktop);
}

} // namespace wynfold
