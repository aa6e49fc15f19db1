#include "Wynfold/MissionControl/DesktopCleanupRunner.h"

#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Runtime/Cancellation.h"

#include <algorithm>

namespace wynfold {

QCoro::Task<DesktopCleanupResult> DesktopCleanupRunner::run(DesktopCleanupPlan plan,
                                                            std::vector<DesktopInventory> inventory,
                                                            Progress progress, Record record,
                                                            std::stop_token token) {
    DesktopCleanupResult result;
    if (plan.candidates.empty())
        co_return result;
    DesktopCreator creator(engine_);
    // What the overview should show, kept up to date as Desktops go, so that a removal can
    // tell its own change from anyone else's.
    DesktopCreator::InventoryMap expected;
    for (const auto& screen : inventory)
        expected[screen.displayID].insert(screen.desktops.begin(), screen.desktops.end());

    const bool coupled = engine_.backend().screens().desktopChangesApplyToEveryScreen();
    for (const auto& candidate : plan.candidates) {
        if (token.stop_requested())
            break;
        // Where screens share their workspaces, removing one screen's extra Desktop removed the
        // other screens' Desktop at that position too: one workspace, counted and told once.
        if (coupled && !expected[candidate.displayID].contains(candidate.desktopID))
            continue;
        // Desktop ids mean nothing across a restart of the Desktop service.
        const auto session = engine_.desktopSessionID();
        if (std::any_of(inventory.begin(), inventory.end(), [&](const DesktopInventory& screen) {
                return screen.sessionID != session;
            })) {
            result.error =
                "This desktop environment restarted its Desktop service. Extra Desktops were kept.";
            break;
        }
        progress(candidate);
        const auto retained = plan.retained.find(candidate.displayID);
        const auto keeping =
            retained == plan.retained.end() ? std::set<std::uint64_t>{} : retained->second;
        std::optional<DesktopOccupancy> occupancy;
        try {
            occupancy = co_await creator.removeEmpty(candidate.desktopID, candidate.displayID,
                                                     keeping, expected, token);
        } catch (const CancellationError&) {
            break;
        } catch (const WynfoldError& error) {
            result.error = error.description();
            break;
        }
        switch (*occupancy) {
        case DesktopOccupancy::empty:
            ++result.removed;
            if (coupled)
                expected = creator.inventory();
            else
                expected[candidate.displayID].erase(candidate.desktopID);
            break;
        case DesktopOccupancy::occupied:
            ++result.occupied;
            break;
        case DesktopOccupancy::unavailable:
            ++result.unverified;
            break;
        }
        record(candidate, *occupancy);
    }

    if (creator.openedOverview()) {
        const auto closing = co_await creator.finish();
        if (!result.error)
            result.error = closing;
    }
    co_return result;
}

} // namespace wynfold
