#include "WynfoldCore/Comparison/SetupComparison.h"

#include "WynfoldCore/Comparison/AppKey.h"
#include "WynfoldCore/Comparison/CompletePairing.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Placement/Placement.h"
#include "WynfoldCore/Planning/DesktopRestorePlan.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace wynfold {

namespace {

constexpr double tolerance = Placement::restoreGeometryTolerance;

// What the verdict needs of the live windows: the eligible ones in the caller's order, and
// for each app key the positions of its eligible windows in that list.
struct EligibleWindows {
    std::vector<const SetupComparisonWindow*> windows;
    std::unordered_map<std::string, std::vector<std::size_t>> byApp;
    std::unordered_map<std::uint32_t, std::size_t> byNumber;
};

// Windows shown on no Desktop, on every Desktop, or on a Desktop of no given screen cannot be
// out of place, so they take no part.
EligibleWindows eligibleWindows(const std::vector<SetupComparisonWindow>& windows,
                                const std::vector<SetupComparisonScreen>& screens) {
    std::unordered_set<std::uint64_t> desktops;
    for (const auto& screen : screens)
        desktops.insert(screen.desktops.begin(), screen.desktops.end());
    EligibleWindows eligible;
    for (const auto& window : windows) {
        if (window.spaces.size() != 1 || !desktops.contains(window.spaces.front()))
            continue;
        const std::size_t position = eligible.windows.size();
        eligible.windows.push_back(&window);
        eligible.byApp[appKey(window.identity.bundleID, window.identity.pid)].push_back(position);
        eligible.byNumber.emplace(window.identity.id, position);
    }
    return eligible;
}

bool readingIsUsable(const SavedSetup& setup, const std::vector<SetupComparisonWindow>& windows,
                     const std::vector<SetupComparisonScreen>& screens) {
    if (screens.empty())
        return false;
    if (std::all_of(screens.begin(), screens.end(),
                    [](const auto& screen) { return screen.desktops.empty(); }))
        return false;
    std::unordered_set<std::string> screenIDs;
    for (const auto& screen : screens)
        if (!screenIDs.insert(screen.screen.id).second)
            return false;
    std::unordered_set<std::uint32_t> liveNumbers;
    for (const auto& window : windows)
        if (!liveNumbers.insert(window.identity.id).second)
            return false;
    std::unordered_set<std::uint32_t> savedNumbers;
    for (const auto& assignment : setup.assignments)
        if (!savedNumbers.insert(assignment.id).second)
            return false;
    for (const auto& screen : screens)
        if (!Placement::validFrame(screen.usableFrame))
            return false;
    for (const auto& window : windows) {
        const Rect& frame = window.frame;
        if (!std::isfinite(frame.origin.x) || !std::isfinite(frame.origin.y) ||
            !std::isfinite(frame.size.width) || !std::isfinite(frame.size.height) ||
            !(frame.size.width > 0) || !(frame.size.height > 0))
            return false;
    }
    return true;
}

// The same windows per app, anywhere on the screens' Desktops: an extra, a missing or a
// foreign window changes the layout.
bool sameWindowsPerApp(const SavedSetup& setup, const EligibleWindows& eligible) {
    std::unordered_map<std::string, std::size_t> saved;
    for (const auto& assignment : setup.assignments)
        ++saved[appKey(assignment.bundleID, assignment.pid)];
    if (saved.size() != eligible.byApp.size())
        return false;
    for (const auto& [app, positions] : eligible.byApp) {
        const auto found = saved.find(app);
        if (found == saved.end() || found->second != positions.size())
            return false;
    }
    return true;
}

bool savedGeometryIsValid(const SavedAssignment& assignment) {
    if (assignment.windowSize && !Placement::validSize(*assignment.windowSize))
        return false;
    if (const auto& placement = assignment.windowPlacement)
        return Placement::validFrame(placement->frame) &&
               Placement::validFrame(placement->usableFrame);
    return true;
}

bool sameLaunchWindow(const RestoreWindow& live, std::uint32_t id, std::int32_t pid,
                      const std::string& bundleID, const std::optional<Date>& launchDate) {
    return live.id == id && live.pid == pid && live.bundleID == bundleID &&
           live.launchDate == launchDate;
}

// The live window each saved window was last restored to, or else the window it was saved
// from, when that window is still there in the same app launch. Nothing at all when two saved
// windows claim the same live window: the reading is then ambiguous.
std::optional<std::vector<std::optional<std::size_t>>>
rememberedWindows(const SavedSetup& setup, const EligibleWindows& eligible) {
    std::vector<std::optional<std::size_t>> remembered;
    std::unordered_set<std::size_t> claimed;
    for (const auto& assignment : setup.assignments) {
        const auto& last = assignment.lastMatchedWindow;
        const std::uint32_t id = last ? last->id : assignment.id;
        const auto found = eligible.byNumber.find(id);
        std::optional<std::size_t> window;
        if (found != eligible.byNumber.end() &&
            (last ? sameLaunchWindow(eligible.windows[found->second]->identity, last->id, last->pid,
                                     last->bundleID, last->launchDate)
                  : sameLaunchWindow(eligible.windows[found->second]->identity, assignment.id,
                                     assignment.pid, assignment.bundleID, assignment.launchDate)))
            window = found->second;
        if (window && !claimed.insert(*window).second)
            return std::nullopt;
        remembered.push_back(window);
    }
    return remembered;
}

bool within(double a, double b) {
    return std::abs(a - b) <= tolerance;
}

// A window a restore would have shrunk to fit the screen counts as in place at the fitted size.
bool sizeMatches(Size saved, const Rect& live, const Rect& usableFrame) {
    if (within(saved.width, live.size.width) && within(saved.height, live.size.height))
        return true;
    return within(std::min(usableFrame.width(), saved.width), live.size.width) &&
           within(std::min(usableFrame.height(), saved.height), live.size.height);
}

bool geometryMatches(const SavedAssignment& saved, const Rect& live,
                     const SetupComparisonScreen& screen) {
    if (const auto& placement = saved.windowPlacement) {
        if (placement->usableFrame == screen.usableFrame &&
            Placement::unchangedFrame(placement->frame, live, tolerance))
            return true;
        // Where a restore would put the window now: the usable area changed (another screen, a
        // moved panel), or the saved frame reached over the screen's edge, which a restore keeps
        // inside it; the window it restored is in place.
        const auto adapted = placement->adapted(screen.usableFrame);
        return adapted && Placement::unchangedFrame(*adapted, live, tolerance);
    }
    if (saved.windowSize)
        return sizeMatches(*saved.windowSize, live, screen.usableFrame);
    return true;
}

bool sameProfile(const SavedAssignment& saved, const RestoreWindow& live) {
    if (!saved.windowIdentity || !saved.windowIdentity->browserProfile)
        return true;
    return live.identity && live.identity->browserProfile &&
           live.identity->browserProfile->directory ==
               saved.windowIdentity->browserProfile->directory;
}

} // namespace

SetupComparison evaluateSetupComparison(const SavedSetup& setup,
                                        const std::vector<SetupComparisonWindow>& windows,
                                        const std::vector<SetupComparisonScreen>& screens) {
    if (!readingIsUsable(setup, windows, screens))
        return SetupComparison::unavailable;

    const EligibleWindows eligible = eligibleWindows(windows, screens);
    if (!sameWindowsPerApp(setup, eligible))
        return SetupComparison::changed;

    std::vector<SavedScreen> connected;
    for (const auto& screen : screens)
        connected.push_back(screen.screen);
    const auto mapping = ScreenMatching::mapping(setup, connected);
    for (const auto& assignment : setup.assignments)
        if (!mapping.contains(assignment.displayID))
            return SetupComparison::unavailable;

    std::vector<DesktopInventory> inventories;
    for (const auto& screen : screens)
        inventories.push_back(DesktopInventory{.displayID = screen.screen.id,
                                               .desktops = screen.desktops,
                                               .desktopUUIDs = screen.desktopUUIDs,
                                               .sessionID = screen.sessionID});
    std::vector<SavedDesktopDestination> remembered;
    if (const auto layout = ScreenMatching::rememberedLayout(setup, connected))
        remembered = layout->destinations;
    std::set<std::uint32_t> allWindows;
    for (const auto& assignment : setup.assignments)
        allWindows.insert(assignment.id);
    const DesktopRestorePlan plan(setup.assignments, allWindows, inventories, mapping, remembered);
    // Restoring the setup would have to create a Desktop: the layout cannot be in place.
    if (plan.creationCount() != 0)
        return SetupComparison::changed;

    if (!std::all_of(setup.assignments.begin(), setup.assignments.end(), savedGeometryIsValid))
        return SetupComparison::unavailable;

    const auto rememberedWindow = rememberedWindows(setup, eligible);
    if (!rememberedWindow)
        return SetupComparison::unavailable;
    std::unordered_set<std::size_t> rememberedByAny;
    for (const auto& window : *rememberedWindow)
        if (window)
            rememberedByAny.insert(*window);

    std::unordered_map<SavedDesktopKey, const DesktopBinding*> bindingOf;
    for (const auto& binding : plan.bindings)
        bindingOf.try_emplace(binding.source, &binding);
    std::unordered_map<std::string, const SetupComparisonScreen*> screenOf;
    for (const auto& screen : screens)
        screenOf.try_emplace(screen.screen.id, &screen);

    std::vector<std::vector<std::size_t>> candidates;
    for (std::size_t index = 0; index < setup.assignments.size(); ++index) {
        const SavedAssignment& saved = setup.assignments[index];
        const auto binding = bindingOf.find(SavedDesktopKey::of(saved));
        if (binding == bindingOf.end() || !binding->second->targetID)
            return SetupComparison::unavailable;
        const std::uint64_t target = *binding->second->targetID;
        const auto screen = screenOf.find(binding->second->targetDisplayID);
        if (screen == screenOf.end())
            return SetupComparison::unavailable;

        // A live window of another app is never a candidate, so only the app's own windows
        // are tried, in the caller's order.
        std::vector<std::size_t> fits;
        const auto& own = (*rememberedWindow)[index];
        const auto appWindows = eligible.byApp.find(appKey(saved.bundleID, saved.pid));
        if (appWindows != eligible.byApp.end()) {
            for (std::size_t position : appWindows->second) {
                if (own ? position != *own : rememberedByAny.contains(position))
                    continue;
                const SetupComparisonWindow& live = *eligible.windows[position];
                if (sameProfile(saved, live.identity) &&
                    Placement::isAtDestination(live.spaces, target, live.frame,
                                               screen->second->frame) &&
                    geometryMatches(saved, live.frame, *screen->second))
                    fits.push_back(position);
            }
        }
        if (fits.empty())
            return SetupComparison::changed;
        candidates.push_back(std::move(fits));
    }

    if (!completePairingExists(candidates, eligible.windows.size()))
        return SetupComparison::changed;
    return SetupComparison::matching;
}

} // namespace wynfold
