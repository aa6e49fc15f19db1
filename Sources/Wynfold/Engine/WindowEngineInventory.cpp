// The engine's picture of other apps' windows: the window list joined with the Desktops and the
// Accessibility verdicts, and the caches that keep that reading cheap between inventories.
#include "Platform/Accessibility/AXNames.h"
#include "Wynfold/Engine/InventoryPass.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Engine/WindowReading.h"
#include "Wynfold/Engine/WindowServerValues.h"
#include "WynfoldCore/Engine/ChromeWindowSurfacePolicy.h"
#include "WynfoldCore/Engine/WindowEligibility.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <algorithm>

namespace wynfold {
namespace {

using platform::WindowListEntry;
using platform::WindowListQuery;
using namespace window_reading;

// One shared Desktop is enough, and an empty `spaces` gives false. With {3, 5} against {5, 9} the
// answer is true through 5.
bool intersects(const std::vector<std::uint64_t>& spaces, const std::set<std::uint64_t>& others) {
    return std::any_of(spaces.begin(), spaces.end(),
                       [&](std::uint64_t space) { return others.contains(space); });
}

} // namespace

// A process that has terminated but is still reported counts as no process at all, so callers need
// a single test for both cases.
std::optional<platform::RunningApplication> WindowEngine::runningApp(std::int32_t pid) {
    auto app = backend_.workspace().runningApplication(pid);
    if (app && app->isTerminated)
        return std::nullopt;
    return app;
}

// Gathers the current Desktop of every screen, so the set can hold several ids. Two screens
// showing Desktops 3 and 7 give {3, 7}.
std::set<std::uint64_t> WindowEngine::activeDesktops() {
    std::set<std::uint64_t> active;
    for (const auto& display : displays())
        for (const auto& desktop : display.desktops)
            if (desktop.isCurrent)
                active.insert(desktop.id);
    return active;
}

// The cache is keyed by window number alone, so pid and launch date are compared before an entry
// is believed. A mismatch only hides the entry here; it stays until a fresh verdict replaces it or
// the inventory finds the number unlisted.
std::optional<KnownWindow>
WindowEngine::knownWindow(std::uint32_t windowID, const platform::RunningApplication& app) const {
    const auto found = caches_.knownWindows.find(windowID);
    if (found == caches_.knownWindows.end() ||
        !isSameLaunch(found->second.pid, found->second.launch, app.pid, app.launchDate))
        return std::nullopt;
    return found->second;
}

// Answers from the error that `axWindows` last stored for this pid and asks the app nothing. A pid
// that was never read gives false, so `axWindows` has to run first.
bool WindowEngine::windowListAvailable(std::int32_t pid) const {
    const auto found = caches_.accessibilityErrors.find(pid);
    return found != caches_.accessibilityErrors.end() &&
           found->second == platform::AXError::success;
}

// Returns nullopt when the reading can't be relied on, and an empty vector when it succeeded and
// no window qualified; callers must keep the two apart. A detailed inventory asks Accessibility
// about each candidate again and refreshes `lastDetailedInventory_`, while a quick one reuses
// cached verdicts where it has them.
std::optional<std::vector<AppWindow>> WindowEngine::windowInventory(InventoryOptions options) {
    // Every window is asked about from one reading of the desktop.
    const auto hold = backend_.holdReading();
    auto& clock = backend_.clock();
    const auto start = clock.now();
    trace_->count("window_inventories");
    ++inventoriesTaken_;
    // Raised before the list is read, so the revision moves on even when this inventory fails.
    ++windowFactsRevision_;
    // Cleared for each inventory; `isHiddenBrowserHelper` sets it again when a verdict depends on
    // more time passing.
    lastInventoryWaitsOnTime_ = false;
    const auto recordDuration = [&] { trace_->record("window_inventory", start, clock.now()); };
    const bool details = options.includeAccessibilityDetails;
    // Only a detailed inventory resets these results. A quick one in between leaves `available`
    // and the unavailable apps as the last detailed one reported them.
    if (details) {
        lastDetailedInventory_.available = false;
        lastDetailedInventory_.unavailableApps.clear();
        lastDetailedInventory_.unverifiedCaptureApps.clear();
        lastDetailedInventory_.unreadableProfileApps.clear();
        lastDetailedInventory_.unidentifiedProfileApps.clear();
    }

    const auto list =
        backend_.windowList().copyWindowList(WindowListQuery::allExcludingDesktopElements, 0);
    // Without a list nothing is known about which windows exist, so the return comes before the
    // pruning below. Treating it as an empty list would wipe the cached facts of every window.
    if (!list) {
        recordDuration();
        return std::nullopt;
    }
    if (details)
        lastDetailedInventory_.available = true;

    InventoryPass pass{
        .options = options,
        .trusted = backend_.accessibility().isProcessTrusted(),
        .ownPID = backend_.workspace().currentProcessID(),
        .activeDesktops = activeDesktops(),
    };

    // Every listed window counts here, whatever its layer, owner or size, so that a cached fact
    // is dropped only once its window has really gone.
    std::set<std::uint32_t> listed;
    for (const auto& entry : *list)
        if (entry.number)
            listed.insert(*entry.number);
    windowProfiles_->retainWindows(listed);
    const auto unlisted = [&](const auto& item) { return !listed.contains(item.first); };
    std::erase_if(caches_.knownWindows, unlisted);
    std::erase_if(caches_.unexposedChromeSurfaces, unlisted);
    std::erase_if(caches_.orderedOutSurfaces, unlisted);

    // Has to come before the loop: `inventoryWindow` looks in `pass.elements` and
    // `pass.memberships` first and asks for itself only where they have no entry.
    if (details && pass.trusted && usesRemoteWindowLookup_)
        exposeOffDesktopWindows(*list, pass.activeDesktops, pass.elements, pass.memberships,
                                pass.orderedIn);

    std::vector<AppWindow> windows;
    for (const auto& entry : *list)
        if (auto window = inventoryWindow(entry, pass))
            windows.push_back(std::move(*window));
    // The window number breaks ties between windows of the same app, so the order doesn't depend
    // on how the window server listed them.
    std::sort(windows.begin(), windows.end(), [](const AppWindow& a, const AppWindow& b) {
        if (a.appName != b.appName)
            return a.appName < b.appName;
        return a.id < b.id;
    });

    if (details)
        lastDetailedInventory_.unavailableApps = pass.unavailableApps;
    // Placed ahead of the incomplete-reading check below, so that ended launches are forgotten
    // even when a quick inventory returns nothing.
    dropEndedLaunches(pass);
    recordDuration();
    // A quick reading that missed an app would look like the app had closed its windows.
    if (!details && !pass.unavailableApps.empty())
        return std::nullopt;
    return windows;
}

// Filters one listed window and turns it into an `AppWindow`, or returns nullopt to leave it out.
// The checks on the list entry and its app come first, so Accessibility is asked only about
// windows that pass them. What is learned about an app is kept in `pass` for its other windows.
std::optional<AppWindow> WindowEngine::inventoryWindow(const WindowListEntry& entry,
                                                       InventoryPass& pass) {
    if (entry.layer != 0 || !entry.number || !entry.ownerPID)
        return std::nullopt;
    const auto windowID = *entry.number;
    const auto pid = *entry.ownerPID;
    if (pid == pass.ownPID)
        return std::nullopt;
    // A missing app is remembered as well, as an empty optional, so each pid is looked up once per
    // inventory however many windows it owns.
    auto memo = pass.apps.find(pid);
    if (memo == pass.apps.end())
        memo = pass.apps.emplace(pid, runningApp(pid)).first;
    if (!memo->second || memo->second->activationPolicy != platform::ActivationPolicy::regular)
        return std::nullopt;
    const auto& app = *memo->second;
    const auto ofAnySize = launchesOfAnySize_.find(pid);
    // The launch date must match too, so the exemption from the size limit doesn't pass to a later
    // process with the same pid.
    const bool countsAtAnySize =
        ofAnySize != launchesOfAnySize_.end() && ofAnySize->second == app.launchDate;
    // Missing bounds rule a window out even when its app counts at any size. The frame at the end
    // is read without another check because of this.
    if (!entry.bounds || (!isLargeEnough(*entry.bounds) && !countsAtAnySize))
        return std::nullopt;
    const auto exposed = pass.memberships.find(windowID);
    const auto spaces = exposed != pass.memberships.end() ? exposed->second : membership(windowID);
    if (spaces.empty())
        return std::nullopt;

    const auto known = knownWindow(windowID, app);
    // A quick inventory asks only about windows without a cached verdict. Without Accessibility
    // permission nothing is asked, and a window with no verdict passes through as undecided.
    const bool readsAccessibility =
        pass.trusted && (pass.options.includeAccessibilityDetails || !known);
    if (readsAccessibility &&
        isOrderedOutSurface(windowID, app, spaces, pass.activeDesktops, pass.orderedIn)) {
        // With the verdict forgotten, the window is unknown again if it comes back, and even a
        // quick inventory will then read it afresh.
        caches_.knownWindows.erase(windowID);
        return std::nullopt;
    }

    // The cached identity and verdict are the starting values, and they stand if the app has no
    // element for this window or doesn't answer.
    std::optional<SavedWindowIdentity> identity = known ? known->identity : std::nullopt;
    std::optional<bool> standard = known ? std::optional<bool>(known->standard) : std::nullopt;
    std::optional<std::string> title;
    if (readsAccessibility) {
        // An entry may already be there from the off-Desktop lookup or from an earlier window of
        // the same app, so `axWindows` runs at most once per app here.
        if (!pass.elements.contains(pid))
            pass.elements[pid] = axWindows(pid);
        if (!windowListAvailable(pid))
            pass.unavailableApps.insert(appName(app));
        // Must follow the `axWindows` step, since the helper check reads both `pass.elements` and
        // the error stored for this pid.
        if (isBrowser(app) && isHiddenBrowserHelper(entry, spaces, app, known.has_value(), pass))
            return std::nullopt;
        const auto& elements = pass.elements[pid];
        if (const auto element = elements.find(windowID); element != elements.end()) {
            auto& ax = backend_.accessibility();
            const auto role = readText(ax, element->second, platform::ax::role);
            const auto subrole = readText(ax, element->second, platform::ax::subrole);
            // Half an answer is not a verdict. If either text is missing, the earlier verdict
            // stays and the app is marked unavailable, which makes a quick inventory return
            // nullopt as a whole.
            const bool roleKnown = role && subrole;
            if (roleKnown)
                standard = WindowEligibility::isStandard(role, subrole);
            else
                pass.unavailableApps.insert(appName(app));
            title = readText(ax, element->second, platform::ax::title);
            if (standard == true) {
                // A profile already known for this window is kept; the browser is asked only while
                // there is none.
                auto profile = identity ? identity->browserProfile : std::nullopt;
                if (!profile && isBrowser(app))
                    profile = windowProfiles_->profile(element->second, windowID);
                const SavedWindowIdentity observation{
                    .accessibilityIdentifier =
                        readText(ax, element->second, platform::ax::identifier),
                    .document = readText(ax, element->second, platform::ax::document),
                    .browserProfile = profile,
                };
                identity = identity.value_or(SavedWindowIdentity{}).mergingObservation(observation);
            }
            // Written only after a full role answer, so a failed read can't replace a good
            // verdict. `standard` has just been set in that case, which makes the dereference
            // valid.
            if (roleKnown)
                caches_.knownWindows[windowID] =
                    KnownWindow{pid, app.launchDate, *standard, identity};
        }
    }

    // Only a definite false excludes a window. An undecided one is still returned, because a
    // missing answer doesn't show that it is not a regular window.
    if (standard == false && !pass.options.includeExcludedCandidates)
        return std::nullopt;
    if (standard == true && pass.options.includeAccessibilityDetails && isBrowser(app) &&
        !(identity && identity->browserProfile)) {
        // Waiting for a profile that cannot be read until the browser restarts, or that no
        // look has told for a while, would hold every save up for as long as the browser runs.
        switch (windowProfiles_->untoldProfile(windowID)) {
        case UntoldProfile::unreadable:
            lastDetailedInventory_.unreadableProfileApps.insert(browserName(app));
            break;
        case UntoldProfile::unidentified:
            lastDetailedInventory_.unidentifiedProfileApps.insert(browserName(app));
            break;
        case UntoldProfile::notYet:
            lastDetailedInventory_.unverifiedCaptureApps.insert(browserName(app));
            break;
        }
    }

    // Titles are not cached. A window that Accessibility was not asked about, or that gave no
    // title, gets a placeholder: number 42 becomes "Window 42".
    return AppWindow{
        .id = windowID,
        .pid = pid,
        .bundleID = app.bundleID.value_or(""),
        .appName = appName(app),
        .title = title.value_or("Window " + std::to_string(windowID)),
        .launchDate = app.launchDate,
        .frame = *entry.bounds,
        .spaces = spaces,
        .icon = pass.options.includeAccessibilityDetails ? app.icon : std::nullopt,
        .isOnScreen = entry.isOnScreen.value_or(false),
        .identity = identity,
    };
}

// Decides whether a browser's listed window is a surface the user can't see. One look is not
// enough: the window must keep looking hidden until the policy accepts the elapsed time. The
// caller must have checked `entry.number` and filled `pass.elements` for this app.
bool WindowEngine::isHiddenBrowserHelper(const WindowListEntry& entry,
                                         const std::vector<std::uint64_t>& spaces,
                                         const platform::RunningApplication& app, bool wasKnown,
                                         InventoryPass& pass) {
    const auto windowID = *entry.number;
    const auto& elements = pass.elements[app.pid];
    const bool hasElement = elements.contains(windowID);
    auto native = pass.nativeDesktops.find(app.pid);
    // Collects the Desktops of the app's standard windows once per inventory, since each window
    // costs two Accessibility reads and a membership query.
    if (native == pass.nativeDesktops.end()) {
        auto& ax = backend_.accessibility();
        std::set<std::uint64_t> desktops;
        for (const auto& [number, element] : elements)
            if (WindowEligibility::isStandard(readText(ax, element, platform::ax::role),
                                              readText(ax, element, platform::ax::subrole)))
                for (const auto space : membership(number))
                    desktops.insert(space);
        native = pass.nativeDesktops.emplace(app.pid, std::move(desktops)).first;
    }

    const ChromeWindowSurfacePolicy::Observation observation{
        .hasNativeWindow = hasElement,
        .windowListAvailable = windowListAvailable(app.pid),
        .isOnScreen = entry.isOnScreen.value_or(false),
        .isOnActiveDesktop = intersects(spaces, pass.activeDesktops),
        .hasNativeWindowOnSameDesktop = intersects(spaces, native->second),
    };
    if (ChromeWindowSurfacePolicy::looksHidden(observation)) {
        const auto now = backend_.clock().now();
        auto surface = caches_.unexposedChromeSurfaces.find(windowID);
        // The time of the first hidden look is kept across inventories and starts again if the
        // number now belongs to another launch.
        if (surface == caches_.unexposedChromeSurfaces.end() ||
            !isSameLaunch(surface->second.pid, surface->second.launch, app.pid, app.launchDate))
            surface = caches_.unexposedChromeSurfaces
                          .insert_or_assign(windowID,
                                            UnexposedChromeSurface{app.pid, app.launchDate, now})
                          .first;
        if (ChromeWindowSurfacePolicy::isHiddenHelper(observation,
                                                      now.secondsSince(surface->second.since))) {
            // Stored as not standard, so later quick inventories leave the window out without
            // asking Accessibility again.
            caches_.knownWindows[windowID] =
                KnownWindow{app.pid, app.launchDate, false, std::nullopt};
            return true;
        }
        // The window looks hidden but not for long enough yet, so a later inventory may decide
        // differently with nothing else changed.
        lastInventoryWaitsOnTime_ = true;
    } else {
        // One look that doesn't seem hidden discards the start time, so separate hidden spells
        // never add up.
        caches_.unexposedChromeSurfaces.erase(windowID);
    }
    // A window with neither an element nor an earlier verdict is still let through, so the
    // detailed result names its browser as unverified.
    if (pass.options.includeAccessibilityDetails && !hasElement && !wasKnown)
        lastDetailedInventory_.unverifiedCaptureApps.insert(browserName(app));
    return false;
}

// Combines the app's current window list with elements remembered from earlier readings of the
// same launch. The outcome is stored in `accessibilityErrors`, which `windowListAvailable` reads,
// so an empty map alone doesn't tell an app without windows from one that failed to answer.
WindowEngine::ElementMap WindowEngine::axWindows(std::int32_t pid) {
    const auto app = runningApp(pid);
    if (!app) {
        caches_.accessibilityWindows.erase(pid);
        return {};
    }
    CachedAXWindows entry{.launchDate = app->launchDate};
    // Elements from another launch are not carried over, because they refer to a process that has
    // ended.
    if (const auto cached = caches_.accessibilityWindows.find(pid);
        cached != caches_.accessibilityWindows.end() &&
        cached->second.launchDate == app->launchDate) {
        entry.elements = cached->second.elements;
        entry.listed = cached->second.listed;
    }

    auto& ax = backend_.accessibility();
    const auto application = ax.applicationElement(pid);
    // Set on the application here and on every element below, so an app that doesn't respond holds
    // the inventory up only for a limited time per request.
    ax.setMessagingTimeout(application, accessibilityTimeout);
    const auto read = ax.copyAttributeValue(application, platform::ax::windows);
    const auto listedElements =
        read.ok() ? platform::as<platform::AXElementList>(read.value) : std::nullopt;
    // An answer of another shape is as useless as no answer.
    caches_.accessibilityErrors[pid] =
        read.ok() && !listedElements ? platform::AXError::failure : read.error;
    // If the read failed, the remembered elements and the previous `listed` set stay, and only the
    // stored error shows that they were not renewed.
    if (listedElements) {
        // `listed` is rebuilt from this answer, while `elements` is only added to. With 1 and 2
        // remembered and only 2 answered, `listed` becomes {2} and `elements` can still hold both.
        entry.listed.clear();
        for (const auto& element : *listedElements) {
            ax.setMessagingTimeout(element, accessibilityTimeout);
            std::uint32_t number = 0;
            // An element without a window number can't be matched to the window list, so it is
            // passed over.
            if (WynfoldWindowID(element, number) != platform::AXError::success)
                continue;
            entry.elements.insert_or_assign(number, element);
            entry.listed.insert(number);
        }
    }

    // Elements found on other Desktops are kept while they still answer for a listed window.
    std::erase_if(entry.elements, [&](const auto& item) {
        std::uint32_t number = 0;
        return !frame(item.first) ||
               WynfoldWindowID(item.second, number) != platform::AXError::success ||
               number != item.first;
    });
    caches_.accessibilityWindows[pid] = entry;
    return entry.elements;
}

void WindowEngine::dropEndedLaunches(const InventoryPass& pass) {
    // Prefers the answer this inventory already has and asks the workspace only about pids that
    // owned no candidate window.
    const auto running = [&](std::int32_t pid) {
        const auto memo = pass.apps.find(pid);
        return memo != pass.apps.end() ? memo->second : runningApp(pid);
    };
    std::erase_if(caches_.accessibilityWindows, [&](const auto& item) {
        const auto app = running(item.first);
        return (app ? app->launchDate : std::nullopt) != item.second.launchDate;
    });
    // A launch that ended, or whose pid another process took over, counts no longer.
    std::erase_if(launchesOfAnySize_, [&](const auto& item) {
        const auto app = running(item.first);
        return !app || app->launchDate != item.second;
    });
}

// Lifts the minimum size for this one launch, which `inventoryWindow` checks by its date. The
// revision rises because the next inventory may now include windows that the last one left out.
void WindowEngine::countWindowsOfAnySize(std::int32_t pid, std::optional<Date> launchDate) {
    launchesOfAnySize_[pid] = launchDate;
    ++windowFactsRevision_;
}

// Returns the window's current entry, or nullopt if neither query lists it.
std::optional<WindowListEntry> WindowEngine::windowInfo(std::uint32_t windowID) {
    auto& windowList = backend_.windowList();
    const auto search = [windowID](const std::optional<std::vector<WindowListEntry>>& list)
        -> std::optional<WindowListEntry> {
        if (!list)
            return std::nullopt;
        const auto found =
            std::find_if(list->begin(), list->end(), [windowID](const WindowListEntry& entry) {
                return entry.number == windowID;
            });
        if (found == list->end())
            return std::nullopt;
        return *found;
    };
    // The narrow query comes first and the full list is read only if it doesn't hold the window.
    // The result is searched by number in both cases, so another window's entry is never returned.
    if (auto found = search(windowList.copyWindowList(WindowListQuery::includingWindow, windowID)))
        return found;
    return search(windowList.copyWindowList(WindowListQuery::allExcludingDesktopElements, 0));
}

// Gives nullopt both for a window that isn't listed and for one listed without bounds; callers
// that must tell these apart need `windowInfo`.
std::optional<Rect> WindowEngine::frame(std::uint32_t windowID) {
    const auto info = windowInfo(windowID);
    return info ? info->bounds : std::nullopt;
}

// Nothing is remembered here, so the move code can call this repeatedly to see whether a window
// has changed Desktops.
std::vector<std::uint64_t> WindowEngine::membership(std::uint32_t windowID) {
    return windowServerNumbers(WynfoldCopyWindowSpaces(windowID));
}

} // namespace wynfold
