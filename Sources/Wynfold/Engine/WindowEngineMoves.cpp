// Moving and sizing other apps' windows, each change confirmed by the window server.
#include "Platform/Accessibility/AXNames.h"
#include "Wynfold/Engine/WaitUntil.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Engine/ScreenHolding.h"
#include "WynfoldCore/Placement/Placement.h"
#include "WynfoldCore/Restore/RestoreSizeObservation.h"
#include "WynfoldSystem/WindowSpaceMove.h"

#include <cmath>

namespace wynfold {
namespace {

using platform::AXError;
using platform::seconds;

// A verified move may change the window's size by at most this much.
constexpr double moveSizeTolerance = 1;
// How long `move` keeps checking for the window on its Desktop before it reports failure.
const platform::Duration moveVerificationLimit = seconds(2.4);
// Kept short because running out is no failure: `move` goes on to the Desktop step either way, and
// its final check decides.
const platform::Duration positionWaitLimit = seconds(0.22);
const platform::Duration resizeWaitLimit = seconds(2.4);
// Handed to the size wait as the time the right size has to last, so that a size passed through
// during a resize doesn't count as the result.
const platform::Duration resizeStableTime = seconds(0.05);

// The screen of `screens` with this id, and on it the Desktop with this Desktop id.
std::optional<std::pair<Display, Desktop>> destinationOf(const std::vector<Display>& screens,
                                                         const Desktop& target) {
    for (const auto& screen : screens) {
        if (screen.id != target.displayID)
            continue;
        for (const auto& desktop : screen.desktops)
            if (desktop.id == target.id)
                return std::make_pair(screen, desktop);
        // The screen is still there but no longer has this Desktop. Other screens are not
        // searched, so a Desktop that went to another screen counts as a changed destination.
        return std::nullopt;
    }
    return std::nullopt;
}

// For a screen named "Left" and its Desktop with index 2 this gives "Verified Left · Desktop 2."
std::string moveConfirmation(const Display& screen, const Desktop& desktop) {
    return "Verified " + screen.name + " · Desktop " + std::to_string(desktop.index) + ".";
}

// An empty `spaces` gives true, since there is no Desktop outside the allowed ones.
bool allWithin(const std::vector<std::uint64_t>& spaces,
               const std::vector<std::uint64_t>& allowed) {
    for (auto space : spaces)
        if (std::find(allowed.begin(), allowed.end(), space) == allowed.end())
            return false;
    return true;
}

} // namespace

// Sorts Accessibility results into error kinds, so callers can tell a passing condition from a
// lasting one. Success gives nullopt; `message` describes the attempted write and is used for
// everything except a disabled API, which has its own advice.
std::optional<WynfoldError> WindowEngine::attributeWriteError(AXError result,
                                                              const std::string& message) {
    switch (result) {
    case AXError::success:
        return std::nullopt;
    // These three are reported as not ready rather than as a refusal, since the same request may
    // succeed later.
    case AXError::failure:
    case AXError::cannotComplete:
    case AXError::noValue:
        return WynfoldError::accessibilityNotReady(message);
    // The element no longer stands for a window, so repeating the write with it can't help; a new
    // reference is needed.
    case AXError::invalidUIElement:
        return WynfoldError::staleAccessibilityReference(message);
    case AXError::apiDisabled:
        return WynfoldError::message(
            "This desktop environment is not allowing access to this app’s windows. "
            "Review Wynfold’s window access in your desktop’s settings.");
    default:
        return WynfoldError::message(message);
    }
}

// Reads where the window is now, replacing the frame and Desktops the caller had. It throws unless
// the window is on exactly one Desktop of a known screen.
WindowSnapshot WindowEngine::snapshot(const AppWindow& window) {
    validateIdentity(window);
    const auto spaces = membership(window.id);
    const auto current = frame(window.id);
    // Either reading can be missing while the window server is updating, so this is reported as
    // not ready and kept apart from the lasting refusals below.
    if (spaces.empty() || !current)
        throw WynfoldError::windowNotReady(
            "This desktop environment is refreshing this window’s position and Desktop.");
    const auto singleDesktopOnly =
        WynfoldError::message("Choose a regular window on a single Desktop. Fullscreen and "
                              "all-Desktop windows are excluded.");
    if (spaces.size() > 1)
        throw singleDesktopOnly;
    // More than one screen may list the same Desktop, so all of them are collected and the
    // window's frame decides which one holds it.
    std::vector<Display> candidates;
    for (const auto& screen : displays())
        if (std::any_of(screen.desktops.begin(), screen.desktops.end(),
                        [&](const Desktop& desktop) { return desktop.id == spaces.front(); }))
            candidates.push_back(screen);
    const auto holder = screenHolding(*current, candidates);
    if (!holder)
        throw singleDesktopOnly;
    // Only screens that list this Desktop became candidates, so the search finds it and the result
    // can be dereferenced below.
    const auto desktop = std::find_if(holder->desktops.begin(), holder->desktops.end(),
                                      [&](const Desktop& d) { return d.id == spaces.front(); });
    // The title, identity and other fields stay as the caller passed them. The fresh frame matters
    // later: `move` compares the final size with it.
    AppWindow updated = window;
    updated.frame = *current;
    updated.spaces = spaces;
    return WindowSnapshot{updated, *desktop, *holder};
}

// Checks that the position can be set before setting it, and throws on each kind of refusal.
// Returning means the app accepted the request, not that the window has arrived.
void WindowEngine::writePosition(const platform::AXElement& element, Point point) {
    auto& accessibility = backend_.accessibility();
    const auto settable = accessibility.isAttributeSettable(element, platform::ax::position);
    // Success without a value is treated as a failure. `attributeWriteError` then returns an
    // error, so control gets past this block only with a value to read.
    if (settable.error != AXError::success || !settable.value) {
        if (auto error = attributeWriteError(settable.error != AXError::success ? settable.error
                                                                                : AXError::failure,
                                             "The app’s window position controls are unavailable."))
            throw *error;
    }
    // Here the app has plainly answered no, which is lasting, unlike the failed query above.
    if (!*settable.value)
        throw WynfoldError::message("This window does not support position changes.");
    // Infinite or NaN coordinates are stopped here so that they never reach the other app.
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        throw WynfoldError::message("Could not prepare the window position.");
    if (auto error = attributeWriteError(
            accessibility.setAttributeValue(element, platform::ax::position, point),
            "The app did not accept its saved window position."))
        throw *error;
}

// Shared check for size writes. A window that answers no gets the separate `fixedSize` kind, so
// callers can treat a window that can't be resized differently from a failed request.
void WindowEngine::requireWritableSize(const platform::AXElement& element) {
    const auto settable = backend_.accessibility().isAttributeSettable(element, platform::ax::size);
    if (settable.error != AXError::success || !settable.value) {
        if (auto error = attributeWriteError(settable.error != AXError::success ? settable.error
                                                                                : AXError::failure,
                                             "The app’s window size controls are unavailable."))
            throw *error;
    }
    if (!*settable.value)
        throw WynfoldError::fixedSize("This window does not support size changes.");
}

// The settable check comes first, so a fixed-size window is reported as such and not as a failed
// write.
void WindowEngine::writeSize(const platform::AXElement& element, Size size) {
    requireWritableSize(element);
    if (!std::isfinite(size.width) || !std::isfinite(size.height))
        throw WynfoldError::message("Could not prepare the saved window size.");
    if (auto error = attributeWriteError(
            backend_.accessibility().setAttributeValue(element, platform::ax::size, size),
            "The app did not accept its saved window size."))
        throw *error;
}

// Sends the position without confirming it. `move` checks afterwards, because an app can accept a
// position and apply it late or adjust it.
QCoro::Task<void> WindowEngine::setPosition(AppWindow window, Point point, std::stop_token cancel) {
    validateIdentity(window);
    if (!backend_.accessibility().isProcessTrusted())
        throw WynfoldError::message("Allow window access to move this window.");
    // Named before the await: GCC 12 may destroy a temporary argument of a coroutine twice.
    const ElementAction write = [this, point](const platform::AXElement& element) {
        writePosition(element, point);
    };
    co_await withWindowAccessibility(window, write, cancel);
}

// Writes the size, then waits until the window server reports it. When it doesn't appear, the code
// after the wait looks for the reason, so that the error tells a window preview, a size limit of
// the app and a plain failure apart.
QCoro::Task<void> WindowEngine::resizeAndVerify(AppWindow window, Size size,
                                                std::stop_token cancel) {
    checkCancellation(cancel);
    validateIdentity(window);
    if (!Placement::validSize(size))
        throw WynfoldError::message("The requested window size is invalid.");
    // A window that already has the size is left alone. This also lets a fixed-size window succeed
    // when it matches, since the settable check is never reached.
    if (const auto current = frame(window.id);
        current &&
        Placement::unchangedSize(current->size, size, Placement::restoreGeometryTolerance))
        co_return;
    // A named local for the same reason as in `setPosition`.
    const ElementAction write = [this, size](const platform::AXElement& element) {
        writeSize(element, size);
    };
    co_await withWindowAccessibility(window, write, cancel);

    auto& clock = backend_.clock();
    // Records the sizes seen during the wait, with their times, so that a failure can later be
    // judged as a limit of the app.
    RestoreSizeObservation observation;
    const auto start = clock.now();
    const std::function<bool()> reachedSize = [&] {
        // Checked on every look, so a window that is gone or replaced ends the wait with its own
        // error instead of using up the whole limit.
        validateIdentity(window);
        const auto current = frame(window.id);
        observation.observe(current ? std::optional<Size>(current->size) : std::nullopt,
                            clock.now().secondsSince(start));
        return current &&
               Placement::unchangedSize(current->size, size, Placement::restoreGeometryTolerance);
    };
    const bool settled = co_await waitUntil(clock, resizeWaitLimit, resizeStableTime, reachedSize,
                                            cancel, changes_.get());
    if (settled)
        co_return;
    // Asked before the limit check, because sizes seen while a preview shows say nothing about
    // what the app allows. The Desktop is brought back first, so that a retry starts from a normal
    // view.
    if (const auto overview = desktopVisits_ ? desktopVisits_() : nullptr;
        overview && overview->overviewShows()) {
        co_await overview->ensureDesktopVisible(cancel);
        throw WynfoldError::windowNotReady("This desktop environment was showing a window preview. "
                                           "Retrying its saved size on the Desktop.");
    }
    // A size the app insists on gets a plain message asking the user to act, while the case below
    // is reported as not ready.
    if (observation.isConstrained(size, clock.now().secondsSince(start)))
        throw WynfoldError::message("This app limits its window to a different size. Adjust the "
                                    "window, then update the setup.");
    throw WynfoldError::windowNotReady("The app did not accept its saved window size. It may "
                                       "require a different minimum or maximum size.");
}

// Works in a fixed order: check permission and window, find the destination, set the position if
// needed, change the Desktop, then poll until both Desktop and frame agree. Success is returned
// only from that last check, never because a request was accepted. The arguments are taken by
// value, so they stay valid while the coroutine is suspended.
QCoro::Task<std::string> WindowEngine::move(WindowSnapshot snapshot, Desktop destination,
                                            std::optional<Point> exactOrigin, SizeCheck sizeCheck,
                                            std::stop_token cancel) {
    const AppWindow window = snapshot.window;
    auto& accessibility = backend_.accessibility();
    if (!accessibility.isProcessTrusted())
        throw WynfoldError::message("Window access is missing. Enable Wynfold in your desktop’s "
                                    "settings before moving windows.");
    validateIdentity(window);
    co_await verifyStandardWindow(window, cancel);
    if (!WSMoveBridgedIsAvailable())
        throw WynfoldError::message("Desktop movement is unavailable in this desktop environment.");
    // The destination is looked up in a fresh reading, because the `Desktop` passed in may
    // describe screens that have since changed.
    const auto screens = displays();
    const auto found = destinationOf(screens, destination);
    if (!found)
        throw WynfoldError::message(
            "The destination changed or disconnected. Refresh and try again.");
    const auto& [target, targetDesktop] = *found;
    const auto current = frame(window.id);
    // The identity check runs first so that a vanished window throws its own error; if it passes,
    // only the position is missing for now.
    if (!current) {
        validateIdentity(window);
        throw WynfoldError::windowNotReady(
            "This desktop environment is refreshing this window’s position.");
    }
    // The screen comes from the window's present frame and not from the snapshot, which may be
    // older.
    const auto source = screenHolding(*current, screens);
    const bool sameScreen = source && source->id == target.id;
    if (!sameScreen && !backend_.screens().screensHaveSeparateSpaces())
        throw WynfoldError::message("Give each screen its own Desktops in your window manager’s "
                                    "workspace settings before moving windows across screens.");
    // A move between Desktops of one screen without an exact origin skips this block, so the
    // window keeps its position.
    if (!sameScreen || exactOrigin) {
        if (!accessibility.isProcessTrusted())
            throw WynfoldError::message("Allow window access to move windows between screens.");
        const auto point = exactOrigin ? exactOrigin
                                       : Placement::translatedOrigin(*current, source->usableFrame,
                                                                     target.usableFrame);
        if (!point)
            throw WynfoldError::message(
                "This window does not fit on the destination screen. Choose another screen.");
        co_await setPosition(window, *point, cancel);
        // Any Desktop of the target screen will do at this stage; the step after the wait brings
        // the window to the right one.
        const auto targetSpaces = allSpaceIDs(target.id);
        const std::function<bool()> arrived = [&] {
            const auto now = frame(window.id);
            if (!now || !Placement::unchangedOrigin(now->origin, *point,
                                                    Placement::restoreGeometryTolerance))
                return false;
            // On the same screen the origin alone settles it, since the Desktop hasn't been
            // changed yet.
            return sameScreen || allWithin(membership(window.id), targetSpaces);
        };
        // The result is not used. The wait only gives the position time to take effect before the
        // Desktop request.
        co_await waitUntil(backend_.clock(), positionWaitLimit, platform::Duration{0}, arrived,
                           cancel, changes_.get());
    }
    // The request is skipped only if the target is the window's sole Desktop. With target 4, {4}
    // skips it, while {4, 6} still sends it.
    if (membership(window.id) != std::vector<std::uint64_t>{targetDesktop.id} &&
        !WSMoveBridged(window.id, targetDesktop.id))
        throw WynfoldError::windowNotReady(
            "This desktop environment did not accept the Desktop move.");

    auto& clock = backend_.clock();
    const auto start = clock.now();
    while (clock.now() - start < moveVerificationLimit) {
        checkCancellation(cancel);
        const auto bounds = frame(window.id);
        // Desktop and position must both be right in the same look, since either can change before
        // the other.
        if (bounds && Placement::isAtDestination(membership(window.id), targetDesktop.id, *bounds,
                                                 target.frame)) {
            // Compared with the snapshot's size: a window 800 wide that ends up 803 wide is
            // refused under the tolerance of 1. This throws at once instead of polling on, and
            // callers that expect a new size can turn the check off.
            if (sizeCheck == SizeCheck::verify &&
                !Placement::unchangedSize(bounds->size, snapshot.window.frame.size,
                                          moveSizeTolerance))
                throw WynfoldError::windowNotReady(
                    "This desktop environment changed the window size during "
                    "the move. The move could not be verified.");
            co_return moveConfirmation(target, targetDesktop);
        }
        // Missing bounds can be a passing state during a move. Only a window that is gone or
        // ordered out ends the loop; other identity errors are dropped and the window is looked at
        // again until the limit.
        if (!bounds) {
            try {
                validateIdentity(window);
            } catch (const WynfoldError& error) {
                if (error.kind() == WynfoldError::Kind::orderedOut ||
                    error.kind() == WynfoldError::Kind::windowGone)
                    throw;
            }
        }
        co_await changes_->pause(clock, pollStep, cancel);
    }
    // Reached when the limit passes without one look that met every condition. The window may have
    // been moved partly by then, as nothing here puts it back.
    throw WynfoldError::windowNotReady("The window did not reach its saved Desktop.");
}

} // namespace wynfold
