// The engine's one way to another app's window element: a few lookups, a search of other
// Desktops, and when that is not enough a visit to the window's Desktop and back.
#include "Platform/Accessibility/AXNames.h"
#include "Wynfold/Engine/SurfaceChecks.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Runtime/CaughtFailure.h"
#include "Wynfold/Runtime/Shielded.h"
#include "Wynfold/Runtime/Sleep.h"
#include "WynfoldCore/Engine/WindowEligibility.h"

namespace wynfold {
namespace {

using platform::AXElement;
using platform::AXError;
using platform::seconds;

constexpr int elementLookups = 4;
const platform::Duration lookupPause = seconds(0.2);
const platform::Duration browserSettleTime = seconds(2.0);

const char* const untrustedText = "Allow window access to access this window.";

bool isBrowser(const AppWindow& window) {
    return window.bundleID == BrowserProfile::browserBundleID;
}

// Whether the failure is one that showing the window's Desktop may cure.
bool visitMayHelp(const CaughtFailure& failure) {
    const auto& error = failure.error();
    return error && (error->kind() == WynfoldError::Kind::accessibilityNotReady ||
                     error->kind() == WynfoldError::Kind::staleAccessibilityReference);
}

} // namespace

// Each round takes the element from the app's own window list, or else from a search by
// exposeRemoteWindows. The window comes by value because a reference could dangle while the
// coroutine is suspended.
QCoro::Task<AXElement> WindowEngine::accessibilityElement(AppWindow window,
                                                          std::stop_token cancel) {
    for (int lookup = 1; lookup <= elementLookups; ++lookup) {
        // Repeated in each round, because the window may close, the app may quit or the trust may
        // be withdrawn during the pause.
        checkCancellation(cancel);
        validateIdentity(window);
        if (!backend_.accessibility().isProcessTrusted())
            throw WynfoldError::message(untrustedText);
        const auto elements = axWindows(window.pid);
        const auto cached = elements.find(window.id);
        // Only apiDisabled ends the lookup here, even if an element was found; another recorded
        // error leaves the remaining rounds to run.
        if (const auto error = caches_.accessibilityErrors.find(window.pid);
            error != caches_.accessibilityErrors.end() && error->second == AXError::apiDisabled)
            throw WynfoldError::message(
                "This desktop environment is not allowing access to this app’s windows. Quit and "
                "reopen that "
                "app, then try Restore again. If it continues, review Wynfold’s window access in "
                "your desktop’s settings.");
        const auto spaces = membership(window.id);
        if (cached != elements.end())
            co_return cached->second;

        // The search has to ask about one particular Desktop, so a window on none or on several
        // skips it.
        if (spaces.size() == 1) {
            SurfaceChecks checks;
            const auto orderedIn = checks.contains(window.id, spaces.front());
            // An empty orderedIn means the answer is unknown and rules out the search; a plain
            // "no" does so for all but the browser. A scan in round 1 also keeps the next round,
            // 0.2 seconds later, from scanning again, since exposeRemoteWindows refuses a second
            // scan of one launch within 5 seconds.
            if (orderedIn && (*orderedIn || isBrowser(window)) &&
                exposeRemoteWindows(window.pid, window.launchDate, {{window.id, *orderedIn}})) {
                // The search puts its hits into the cache, while elements is a copy taken before
                // it, so the cache has to be read anew.
                if (const auto found = caches_.accessibilityWindows.find(window.pid);
                    found != caches_.accessibilityWindows.end())
                    if (const auto element = found->second.elements.find(window.id);
                        element != found->second.elements.end())
                        co_return element->second;
            }
        }
        // Asked only after both lookups, so an element that was found wins over the verdict that
        // the window is closed or hidden.
        if (isOrderedOutSurface(window))
            throw WynfoldError::orderedOut(
                window.appName +
                " is running, but it closed or hid this window. Open the window in " +
                window.appName + ", then try Restore again.");
        if (lookup == elementLookups)
            break;
        co_await sleep(backend_.clock(), lookupPause, cancel);
    }
    // This is one of the two kinds visitMayHelp accepts, so it can still lead to a visit to the
    // window's Desktop.
    throw WynfoldError::accessibilityNotReady(
        "The app has not made this window available to window access. Open its Desktop and try "
        "Restore again.");
}

// Failures of the lookup and of the action leave here the same way, so an action that reports a
// stale reference can set off a visit too.
QCoro::Task<void> WindowEngine::attemptAccess(AppWindow window, ElementAction action,
                                              std::stop_token cancel) {
    const AXElement element = co_await accessibilityElement(window, cancel);
    action(element);
}

// Tries the action where things stand, then falls back to one round trip. The action may run a
// second time after failing partway, so it must bear being repeated.
QCoro::Task<void> WindowEngine::withWindowAccessibility(AppWindow window, ElementAction action,
                                                        std::stop_token cancel) {
    // These checks stand outside the try block, so their failures go straight to the caller and
    // never set off a visit.
    checkCancellation(cancel);
    validateIdentity(window);
    if (!backend_.accessibility().isProcessTrusted())
        throw WynfoldError::message(untrustedText);

    // The failure is kept and handled below because C++ does not allow co_await inside a catch
    // block.
    std::optional<CaughtFailure> failure;
    try {
        co_await attemptAccess(window, action, cancel);
        co_return;
    } catch (...) {
        failure = CaughtFailure::current();
    }
    if (!visitMayHelp(*failure) || !desktopVisits_)
        failure->raise();

    // A visit can help only a window on one Desktop of a screen that shows another Desktop.
    const auto spaces = membership(window.id);
    if (spaces.size() != 1)
        failure->raise();
    for (const auto& screen : displays()) {
        const auto own =
            std::find_if(screen.desktops.begin(), screen.desktops.end(),
                         [&](const Desktop& desktop) { return desktop.id == spaces.front(); });
        if (own == screen.desktops.end())
            continue;
        const auto shown = std::find_if(screen.desktops.begin(), screen.desktops.end(),
                                        [](const Desktop& desktop) { return desktop.isCurrent; });
        // With no current Desktop there would be nothing to return to, and if the window's Desktop
        // is already shown a visit changes nothing.
        if (shown == screen.desktops.end() || shown->id == own->id)
            failure->raise();
        co_await roundTrip(window, std::move(action), screen, *own, *shown, cancel);
        co_return;
    }
    // Reached when no screen lists the window's space, for example because its type is not 0 and
    // userDesktops left it out.
    failure->raise();
}

// Goes to the window's Desktop, refreshes the inventory, runs the action and comes back. Failures
// are collected on the way and thrown only after the return.
QCoro::Task<void> WindowEngine::roundTrip(AppWindow window, ElementAction action, Display screen,
                                          Desktop windowDesktop, Desktop previous,
                                          std::stop_token cancel) {
    auto& clock = backend_.clock();
    // One object serves both visits and the closing step, because openedOverview is asked of it
    // afterwards.
    const auto visits = desktopVisits_();
    const auto start = clock.now();
    trace_->count("desktop_round_trips");
    // The cached element may be the stale one that just failed. It must go first, as
    // exposeRemoteWindows never replaces an element already in the cache.
    invalidateAccessibilityReference(window);

    std::optional<CaughtFailure> failure;
    try {
        co_await visits->visit(windowDesktop.id, screen.id, cancel);
        windowInventory({.includeAccessibilityDetails = true});
        // Only the browser gets this extra wait and second inventory; other apps rely on the
        // lookup rounds in attemptAccess.
        if (isBrowser(window) && !axWindows(window.pid).contains(window.id)) {
            co_await sleep(clock, browserSettleTime, cancel);
            windowInventory({.includeAccessibilityDetails = true});
        }
        co_await attemptAccess(window, action, cancel);
    } catch (...) {
        failure = CaughtFailure::current();
    }

    // The way back runs to its end whatever happened, even when the caller was cancelled.
    // The works are named before they are awaited: GCC 12 may destroy a temporary argument of a
    // coroutine twice.
    const auto returnVisit =
        [&visits, previous,
         screen](std::stop_token shielded) -> QCoro::Task<std::optional<std::string>> {
        try {
            // Uses the shielded token instead of cancel, which may already be stopped and could
            // cut the return short.
            co_await visits->visit(previous.id, screen.id, shielded);
        } catch (...) {
            // The failure comes back as text, not as an exception, so that the overview is still
            // closed after a failed return.
            co_return CaughtFailure::current().description("Unknown failure.");
        }
        co_return std::nullopt;
    };
    const auto wayBack = co_await runShielded(returnVisit);
    std::optional<std::string> closing;
    if (visits->openedOverview()) {
        const auto closeOverview = [&visits](std::stop_token) { return visits->finish(); };
        closing = co_await runShielded(closeOverview);
    }
    // Recorded before any of the throws below, so failed trips are timed as well.
    trace_->record("desktop_access", start, clock.now());

    // A failed return outranks a failed close, and both outrank the action's own failure. They are
    // thrown even when the action succeeded.
    if (wayBack)
        throw WynfoldError::message("Could not return to your previous Desktop. " + *wayBack);
    if (closing)
        throw WynfoldError::message(*closing);
    if (failure)
        failure->raise();
    // A caller cancelled during the way back learns of it here, although the action may already
    // have been carried out.
    checkCancellation(cancel);
}

QCoro::Task<void> WindowEngine::verifyStandardWindow(AppWindow window, std::stop_token cancel) {
    if (const auto known = caches_.knownWindows.find(window.id);
        known != caches_.knownWindows.end() && known->second.standard &&
        isSameLaunch(known->second.pid, known->second.launch, window.pid, window.launchDate)) {
        // A browser window must also have a recorded profile; without one it is read again even
        // though it is known to be standard.
        const bool hasProfile = known->second.identity && known->second.identity->browserProfile;
        if (!isBrowser(window) || hasProfile)
            co_return;
    }
    // Captures the window by value, since the action is copied into coroutines that outlive single
    // statements here.
    const ElementAction check = [this, window](const AXElement& element) {
        recordStandardCheck(window, element);
    };
    co_await withWindowAccessibility(window, check, cancel);
}

void WindowEngine::recordStandardCheck(const AppWindow& window, const AXElement& element) {
    auto& accessibility = backend_.accessibility();
    const auto text = [&](const char* attribute) {
        return platform::as<std::string>(
            accessibility.copyAttributeValue(element, attribute).value);
    };
    const auto role = text(platform::ax::role);
    const auto subrole = text(platform::ax::subrole);
    // Nothing is recorded until both values can be read, so a window that is still loading is not
    // marked as non-standard.
    if (!role || !subrole)
        throw WynfoldError::accessibilityNotReady(
            "The app has not made its window controls available yet.");
    ++windowFactsRevision_;
    if (!WindowEligibility::isStandard(role, subrole)) {
        // The refusal is stored before the throw, so exposeOffDesktopWindows passes over this
        // window and excludedRecoveryCandidates can offer it.
        caches_.knownWindows[window.id] =
            KnownWindow{window.pid, window.launchDate, false, std::nullopt};
        throw WynfoldError::message("This app surface is not a standard window. Update the setup "
                                    "from your current app windows.");
    }
    const SavedWindowIdentity observed{
        .accessibilityIdentifier = text(platform::ax::identifier),
        .document = text(platform::ax::document),
        .browserProfile =
            isBrowser(window) ? windowProfiles_->profile(element, window.id) : std::nullopt,
    };
    // Starts from the identity recorded for this launch, else the one saved with the window, else
    // an empty one. It must be read before the entry is overwritten below.
    const auto base =
        verifiedIdentity(window).value_or(window.identity.value_or(SavedWindowIdentity{}));
    caches_.knownWindows[window.id] =
        KnownWindow{window.pid, window.launchDate, true, base.mergingObservation(observed)};
}

// Answers from the cache alone, so false means either refused or not checked yet. The launch is
// compared so that a verdict does not pass to another launch of the app.
bool WindowEngine::isConfirmedStandard(const AppWindow& window) const {
    const auto known = caches_.knownWindows.find(window.id);
    return known != caches_.knownWindows.end() &&
           isSameLaunch(known->second.pid, known->second.launch, window.pid, window.launchDate) &&
           known->second.standard;
}

// Drops only the element. The listed set stays, because isOrderedOutSurface uses it to tell that
// the app still reports the window.
void WindowEngine::invalidateAccessibilityReference(const AppWindow& window) {
    if (const auto cached = caches_.accessibilityWindows.find(window.pid);
        cached != caches_.accessibilityWindows.end())
        cached->second.elements.erase(window.id);
}

} // namespace wynfold
