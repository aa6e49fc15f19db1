// Quick checks before the engine touches a window or waits for an app: is it still the same
// window of the same app launch, what identity was recorded for it, and does an app show a
// window at all.
#include "Platform/Accessibility/AXNames.h"
#include "Wynfold/Engine/SurfaceChecks.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Engine/WindowReading.h"
#include "WynfoldCore/Engine/WindowEligibility.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <algorithm>

namespace wynfold {
namespace {

using platform::WindowListEntry;
using platform::WindowListQuery;
using namespace window_reading;

constexpr const char* refreshingText =
    "This desktop environment is refreshing this window’s information.";

// Besides standard windows, a dialog shows that an app has come up with a window.
bool isDialog(const std::optional<std::string>& subrole) {
    return subrole == platform::ax::dialogSubrole || subrole == platform::ax::systemDialogSubrole;
}

bool listsWindow(const std::vector<WindowListEntry>& list, std::uint32_t windowID) {
    return std::any_of(list.begin(), list.end(), [windowID](const WindowListEntry& entry) {
        return entry.number == windowID;
    });
}

} // namespace

void WindowEngine::validateIdentity(const AppWindow& window) {
    const auto app = runningApp(window.pid);
    if (!app || !app->bundleID || *app->bundleID != window.bundleID ||
        app->launchDate != window.launchDate)
        throw WynfoldError::windowGone();
    const auto info = windowInfo(window.id);
    if (!info) {
        // The window server sometimes drops a window from a list for a moment while it
        // rebuilds it; one more reading tells that apart from a closed window.
        const auto list =
            backend_.windowList().copyWindowList(WindowListQuery::allExcludingDesktopElements, 0);
        if (!list)
            throw WynfoldError::windowNotReady(
                "This desktop environment has not made the window inventory available yet.");
        if (listsWindow(*list, window.id))
            throw WynfoldError::windowNotReady(refreshingText);
        throw WynfoldError::windowGone();
    }
    if (!info->ownerPID)
        throw WynfoldError::windowNotReady(refreshingText);
    if (*info->ownerPID != window.pid)
        throw WynfoldError::windowGone();
    if (!info->bounds)
        throw WynfoldError::windowNotReady(
            "The app has not made its window position available yet.");
}

std::optional<SavedWindowIdentity> WindowEngine::verifiedIdentity(const AppWindow& window) const {
    const auto found = caches_.knownWindows.find(window.id);
    if (found == caches_.knownWindows.end() ||
        !isSameLaunch(found->second.pid, found->second.launch, window.pid, window.launchDate))
        return std::nullopt;
    return found->second.identity;
}

std::vector<AppWindow>
WindowEngine::excludedRecoveryCandidates(const std::set<std::string>& bundleIDs) {
    const auto inventory = windowInventory({.includeExcludedCandidates = true});
    std::vector<AppWindow> candidates;
    if (!inventory)
        return candidates;
    for (const auto& window : *inventory) {
        const auto known = caches_.knownWindows.find(window.id);
        if (bundleIDs.contains(window.bundleID) && window.spaces.size() == 1 &&
            known != caches_.knownWindows.end() && !known->second.standard)
            candidates.push_back(window);
    }
    return candidates;
}

AppWindowPresence WindowEngine::appWindowPresence(const std::string& bundleID) {
    const auto apps = backend_.workspace().runningApplicationsWithBundleIdentifier(bundleID);
    if (apps.empty())
        return AppWindowPresence::absent;
    auto& ax = backend_.accessibility();
    if (!ax.isProcessTrusted())
        return AppWindowPresence::unknown;
    const auto list =
        backend_.windowList().copyWindowList(WindowListQuery::allExcludingDesktopElements, 0);
    if (!list)
        return AppWindowPresence::unknown;

    const auto active = activeDesktops();
    SurfaceChecks orderedIn;
    bool uncertain = false;
    // Whether an element's role and subrole can both be read, which settles what it is.
    const auto readable = [&](const ElementMap& elements, std::uint32_t windowID) {
        const auto element = elements.find(windowID);
        return element != elements.end() && readText(ax, element->second, platform::ax::role) &&
               readText(ax, element->second, platform::ax::subrole);
    };

    for (const auto& app : apps) {
        const auto elements = axWindows(app.pid);
        if (!windowListAvailable(app.pid))
            uncertain = true;
        std::set<std::uint32_t> orderedOut;
        for (const auto& entry : *list)
            if (entry.ownerPID == app.pid && entry.layer == 0 && entry.number &&
                isOrderedOutSurface(*entry.number, app, membership(*entry.number), active,
                                    orderedIn))
                orderedOut.insert(*entry.number);

        for (const auto& [windowID, element] : elements) {
            if (orderedOut.contains(windowID))
                continue;
            const auto role = readText(ax, element, platform::ax::role);
            const auto subrole = readText(ax, element, platform::ax::subrole);
            if (WindowEligibility::isStandard(role, subrole) || isDialog(subrole))
                return AppWindowPresence::present;
            if (!role || !subrole)
                uncertain = true;
        }

        for (const auto& entry : *list) {
            if (entry.ownerPID != app.pid || entry.layer != 0 || !entry.number || !entry.bounds ||
                !isLargeEnough(*entry.bounds) || orderedOut.contains(*entry.number) ||
                membership(*entry.number).empty())
                continue;
            const auto known = knownWindow(*entry.number, app);
            if (known && known->standard)
                return AppWindowPresence::present;
            // A listed window without a readable element, such as one on another Desktop that
            // no scan has reached, may be a real window.
            if (!readable(elements, *entry.number))
                uncertain = true;
        }
    }
    return uncertain ? AppWindowPresence::unknown : AppWindowPresence::absent;
}

} // namespace wynfold
