// Windows that Accessibility does not show as they are: surfaces an app has closed or hidden but
// the window server still lists, and windows on other Desktops, which apps leave out of
// "AXWindows" and which only their remote elements reach.
#include "Platform/Accessibility/AXNames.h"
#include "Wynfold/Engine/SurfaceChecks.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Engine/WindowReading.h"
#include "WynfoldCore/Engine/OrderedOutSurfacePolicy.h"
#include "WynfoldCore/Engine/WindowEligibility.h"
#include "WynfoldSystem/WynfoldSystem.h"

namespace wynfold {
namespace {

using namespace window_reading;

// A scan stops at whichever comes first: every wanted window found, the last id, or the budget.
constexpr std::uint64_t lastProbedElementID = 4095;
constexpr double scanBudget = 0.12;    // seconds from the start of the probing
constexpr double probeTimeout = 0.05;  // seconds a probed element may take to answer
constexpr double rescanInterval = 5.0; // seconds between two scans of one app launch

} // namespace

bool WindowEngine::isOrderedOutSurface(std::uint32_t windowID,
                                       const platform::RunningApplication& app,
                                       const std::vector<std::uint64_t>& spaces,
                                       const std::set<std::uint64_t>& activeDesktops,
                                       SurfaceChecks& orderedIn) {
    // The browser's hidden surfaces are judged by how long they stay unexposed instead.
    if (isBrowser(app) || spaces.size() != 1) {
        caches_.orderedOutSurfaces.erase(windowID);
        return false;
    }
    const auto space = spaces.front();
    const auto shown = orderedIn.contains(windowID, space);
    if (shown != false) {
        caches_.orderedOutSurfaces.erase(windowID);
        return false;
    }
    const auto surface = caches_.orderedOutSurfaces.find(windowID);
    const bool remembered =
        surface != caches_.orderedOutSurfaces.end() &&
        isSameLaunch(surface->second.pid, surface->second.launch, app.pid, app.launchDate);
    // A hidden app shows none of its windows, so hiding tells nothing new about this one.
    if (app.isHidden)
        return remembered;
    if (orderedIn.refreshedProcesses.insert(app.pid).second)
        axWindows(app.pid);
    const auto cached = caches_.accessibilityWindows.find(app.pid);
    if (cached != caches_.accessibilityWindows.end() && cached->second.listed.contains(windowID)) {
        caches_.orderedOutSurfaces.erase(windowID);
        return false;
    }
    if (remembered)
        return true;
    const bool orderedOut = OrderedOutSurfacePolicy::isOrderedOut({
        .isListedByApp = false,
        .windowListAvailable = windowListAvailable(app.pid),
        .isOrderedIn = false,
        .isOnActiveDesktop = activeDesktops.contains(space),
        .appIsHidden = false,
        .appFinishedLaunching = app.isFinishedLaunching,
    });
    if (!orderedOut)
        return false;
    caches_.orderedOutSurfaces[windowID] = OrderedOutSurface{app.pid, app.launchDate};
    if (cached != caches_.accessibilityWindows.end())
        cached->second.elements.erase(windowID);
    return true;
}

bool WindowEngine::isOrderedOutSurface(const AppWindow& window) {
    const auto app = runningApp(window.pid);
    if (!app || app->launchDate != window.launchDate)
        return false;
    SurfaceChecks orderedIn;
    return isOrderedOutSurface(window.id, *app, membership(window.id), activeDesktops(), orderedIn);
}

void WindowEngine::exposeOffDesktopWindows(const std::vector<platform::WindowListEntry>& list,
                                           const std::set<std::uint64_t>& activeDesktops,
                                           ElementsByProcess& elements, Memberships& memberships,
                                           SurfaceChecks& orderedIn) {
    if (!WynfoldRemoteElementsAvailable())
        return;
    struct Group {
        std::optional<Date> launch;
        std::map<std::uint32_t, bool> windows; // window number → ordered in on its Desktop
    };
    std::map<std::int32_t, Group> groups;
    std::map<std::int32_t, std::optional<platform::RunningApplication>> apps;
    const auto ownPID = backend_.workspace().currentProcessID();

    for (const auto& entry : list) {
        if (entry.layer != 0 || !entry.number || !entry.ownerPID || *entry.ownerPID == ownPID ||
            !entry.bounds || !isLargeEnough(*entry.bounds))
            continue;
        const auto windowID = *entry.number;
        const auto pid = *entry.ownerPID;
        auto memo = apps.find(pid);
        if (memo == apps.end())
            memo = apps.emplace(pid, runningApp(pid)).first;
        const auto& app = memo->second;
        if (!app || app->activationPolicy != platform::ActivationPolicy::regular ||
            !app->isFinishedLaunching || app->isHidden)
            continue;
        const auto spaces = membership(windowID);
        memberships[windowID] = spaces;
        // A window on several Desktops is shown on the current one too, where the app lists it.
        if (spaces.size() != 1 || activeDesktops.contains(spaces.front()))
            continue;
        const auto known = knownWindow(windowID, *app);
        if (known && !known->standard)
            continue;
        const auto ordered = orderedIn.contains(windowID, spaces.front());
        // A browser window that is not shown may still be a real window on that Desktop; for
        // other apps it is a closed one, which the scan would refuse anyway.
        if (!ordered || (!*ordered && !isBrowser(*app)))
            continue;
        auto group = groups.try_emplace(pid, Group{app->launchDate, {}}).first;
        group->second.windows[windowID] = *ordered;
    }

    for (const auto& [pid, group] : groups) {
        auto known = elements.find(pid);
        if (known == elements.end())
            known = elements.emplace(pid, axWindows(pid)).first;
        std::map<std::uint32_t, bool> wanted;
        for (const auto& [windowID, ordered] : group.windows)
            if (!known->second.contains(windowID))
                wanted.emplace(windowID, ordered);
        if (wanted.empty() || !exposeRemoteWindows(pid, group.launch, wanted))
            continue;
        const auto cached = caches_.accessibilityWindows.find(pid);
        known->second =
            cached != caches_.accessibilityWindows.end() ? cached->second.elements : ElementMap{};
    }
}

bool WindowEngine::exposeRemoteWindows(std::int32_t pid, const std::optional<Date>& launch,
                                       const std::map<std::uint32_t, bool>& wanted) {
    if (!usesRemoteWindowLookup_ || !WynfoldRemoteElementsAvailable() || !windowListAvailable(pid))
        return false;
    auto& clock = backend_.clock();
    const auto lastScan = caches_.remoteLookups.find(pid);
    if (lastScan != caches_.remoteLookups.end() && lastScan->second.launch == launch &&
        clock.now().secondsSince(lastScan->second.at) < rescanInterval)
        return false;
    std::erase_if(caches_.remoteLookups, [&](const auto& item) { return !runningApp(item.first); });
    caches_.remoteLookups[pid] = RemoteLookup{launch, clock.now()};

    trace_->count("remote_window_lookups");
    const auto start = clock.now();
    auto remaining = wanted;
    ElementMap found;
    const auto deadline = start + platform::seconds(scanBudget);
    auto& ax = backend_.accessibility();
    for (std::uint64_t elementID = 0; !remaining.empty(); ++elementID) {
        if (clock.now() >= deadline)
            break;
        const auto element = WynfoldCreateRemoteElement(pid, elementID);
        if (element) {
            ax.setMessagingTimeout(*element, probeTimeout);
            std::uint32_t windowID = 0;
            const auto wantedWindow =
                WynfoldWindowID(*element, windowID) == platform::AXError::success
                    ? remaining.find(windowID)
                    : remaining.end();
            const auto role = wantedWindow != remaining.end()
                                  ? readText(ax, *element, platform::ax::role)
                                  : std::nullopt;
            // An element that is not (yet) a window leaves the window wanted.
            const auto subrole = role == platform::ax::windowRole
                                     ? readText(ax, *element, platform::ax::subrole)
                                     : std::nullopt;
            if (subrole) {
                const bool ordered = wantedWindow->second;
                remaining.erase(wantedWindow);
                const bool minimized =
                    platform::asBooleanNumber(
                        ax.copyAttributeValue(*element, platform::ax::minimized).value)
                        .value_or(false);
                if (OrderedOutSurfacePolicy::acceptsRemoteWindow({
                        .isOrderedIn = ordered,
                        .isStandard = WindowEligibility::isStandard(role, subrole),
                        .isMinimized = minimized,
                    })) {
                    ax.setMessagingTimeout(*element, accessibilityTimeout);
                    found.insert_or_assign(windowID, *element);
                }
            }
        }
        if (elementID == lastProbedElementID)
            break;
    }

    if (found.empty()) {
        trace_->record("remote_window_lookup", start, clock.now());
        return false;
    }
    for (std::size_t hit = 0; hit < found.size(); ++hit)
        trace_->count("remote_window_hits");
    auto cached = caches_.accessibilityWindows.find(pid);
    if (cached == caches_.accessibilityWindows.end() || cached->second.launchDate != launch)
        cached = caches_.accessibilityWindows
                     .insert_or_assign(pid, CachedAXWindows{.launchDate = launch})
                     .first;
    // An element the app itself handed out is kept over a probed one.
    cached->second.elements.insert(found.begin(), found.end());
    trace_->record("remote_window_lookup", start, clock.now());
    return true;
}

} // namespace wynfold
