/*
 * Removes the Desktops left over after a setup was restored. It first makes sure that the restore
 * allows a cleanup and that the screens are still those it was prepared for, then takes an
 * inventory of each screen and plans which Desktops are extra. A runner works through that plan,
 * reporting progress and each outcome to the host through two callbacks. Refusals and the runner's
 * outcome end up in the restore result and are not thrown here.
 */
#include "Wynfold/MissionControl/DesktopCleanup.h"

#include "Wynfold/MissionControl/DesktopCleanupRunner.h"
#include "WynfoldCore/Engine/DesktopWindows.h"
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Planning/DesktopCleanupPlan.h"
#include "WynfoldCore/Planning/DesktopRestorePlan.h"
#include "WynfoldCore/Text/DesktopNames.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>

namespace wynfold {
namespace {

std::string screenName(const std::vector<Display>& screens, const std::string& displayID) {
    for (const auto& screen : screens)
        if (screen.id == displayID)
            return screen.name;
    // Keeps the progress and activity texts readable when no screen has the id.
    return "screen";
}

std::string outcomeDetail(const std::string& screen, bool shared,
                          const DesktopCleanupCandidate& candidate, DesktopOccupancy occupancy) {
    // Any occupancy other than empty or occupied reads as unverified.
    const char* found = occupancy == DesktopOccupancy::empty ? " was empty."
                        : occupancy == DesktopOccupancy::occupied
                            ? " still has windows."
                            : " could not be verified as empty.";
    return desktopNames::desktop(screen, candidate.desktopIndex, shared) + found;
}

// Where the setup's Desktops go on the screens connected now, as the restore placed them.
DesktopCleanupPlan plan(const SavedSetup& setup, const std::vector<DesktopInventory>& inventories,
                        const PreparedRestore& prepared, const std::vector<SavedScreen>& connected,
                        bool desktopsShared) {
    // Every assignment of the setup counts, whether or not its window was restored.
    std::set<std::uint32_t> eligible;
    for (const auto& assignment : setup.assignments)
        eligible.insert(assignment.id);
    const auto remembered = ScreenMatching::rememberedLayout(setup, connected);
    // Without a remembered layout the list of saved destinations is empty, and the plan rests on
    // the screen mapping.
    const DesktopRestorePlan destinations(
        setup.assignments, eligible, inventories, prepared.screenMapping,
        remembered ? remembered->destinations : std::vector<SavedDesktopDestination>{});
    return DesktopCleanupPlan(inventories, destinations.bindings, desktopsShared);
}

} // namespace

// The engine, host and result are used again after the await, so the caller must keep the
// referenced objects alive until the task ends.
QCoro::Task<void> cleanUpDesktops(WindowEngine& engine, DesktopCleanupHost& host,
                                  const PreparedRestore& prepared, const SavedSetup& setup,
                                  RestoreResult& result, std::stop_token token) {
    if (!result.canCleanUpDesktops())
        co_return;
    const auto screens = engine.displays();
    std::vector<std::string> screenIDs;
    for (const auto& screen : screens)
        screenIDs.push_back(screen.id);
    // The lists are compared element by element, so the prepared ids must be in this same order.
    // Screens found as "b", "a" become "a", "b" and match a prepared "a", "b"; an added, removed
    // or replaced screen does not match.
    std::sort(screenIDs.begin(), screenIDs.end(), PlainTextLess{});
    if (screenIDs != prepared.screenIDs) {
        result.desktopCleanup.error = "Screens changed. Extra Desktops were kept.";
        co_return;
    }
    if (screens.size() > 1 && !engine.backend().screens().screensHaveSeparateSpaces()) {
        result.desktopCleanup.error = "Give each screen its own Desktops in your window manager’s "
                                      "workspace settings before Desktop cleanup.";
        co_return;
    }
    std::vector<DesktopInventory> inventories;
    for (const auto& screen : screens)
        inventories.push_back(screen.inventory());
    // Prefers the host's present version of the setup, which may differ from the one the restore
    // began with; the given one serves when the host has none.
    const auto current = host.currentSetup(setup.id).value_or(setup);
    const bool coupled = engine.backend().screens().desktopChangesApplyToEveryScreen();
    auto cleanup = plan(current, inventories, prepared, savedScreens(screens), coupled);
    const bool shared = desktopNames::sharedByScreens(coupled, screens.size());
    // The overlay changes phase only if there is something to check; the runner is started either
    // way.
    if (!cleanup.candidates.empty())
        host.setRestorePhase(RestoreOverlayPhase::changingDesktops);

    const DesktopCleanupRunner::Progress progress = [&](const DesktopCleanupCandidate& candidate) {
        host.setRestorePreparation(
            "Checking extra Desktops" +
            desktopNames::onScreen(screenName(screens, candidate.displayID), shared) + "…");
    };
    const DesktopCleanupRunner::Record record = [&](const DesktopCleanupCandidate& candidate,
                                                    DesktopOccupancy occupancy) {
        // Only a Desktop reported empty is announced as removed; an occupied or unverified one is
        // announced as kept.
        const bool removed = occupancy == DesktopOccupancy::empty;
        // A kept Desktop is recorded with no verdict, neither success nor failure; false is used
        // only for the error below.
        host.addActivity(
            removed ? "Extra Desktop removed" : "Extra Desktop kept",
            outcomeDetail(screenName(screens, candidate.displayID), shared, candidate, occupancy),
            removed ? std::optional<bool>(true) : std::nullopt);
    };
    DesktopCleanupRunner runner(engine);
    // Replaces the whole cleanup result. The callbacks refer to locals here, which live on until
    // the await is over.
    result.desktopCleanup =
        co_await runner.run(std::move(cleanup), std::move(inventories), progress, record, token);
    if (result.desktopCleanup.error)
        host.addActivity("Desktop cleanup needs attention", *result.desktopCleanup.error, false);
}

} // namespace wynfold
