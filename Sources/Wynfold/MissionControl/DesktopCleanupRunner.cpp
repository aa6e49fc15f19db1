#include "Wynfold/MissionControl/DesktopCleanupRunner.h"

#include "Wynfold/MissionControl/DesktopCreator.h"
#include "Wynfold/Runtime/Cancellation.h"

#include <algorithm>

namespace wynfold {
namespace {

// The candidate's Desktop on every screen, by its position when the plan was made: where the
// screens share their workspaces, one workspace.
std::set<std::uint64_t> withTwins(const DesktopCleanupCandidate& candidate,
                                  const std::vector<DesktopInventory>& inventory) {
    std::set<std::uint64_t> desktops{candidate.desktopID};
    const auto position = static_cast<std::size_t>(candidate.desktopIndex - 1);
    for (const auto& screen : inventory)
        if (candidate.desktopIndex >= 1 && position < screen.desktops.size())
            desktops.insert(screen.desktops[position]);
    return desktops;
}

} // namespace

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
    // Where screens share their workspaces, every screen's extra Desktop at one position is one
    // workspace, removed or kept as a whole: handled, counted and told once.
    std::set<std::uint64_t> handled;
    for (const auto& candidate : plan.candidates) {
        if (token.stop_requested())
            break;
        if (handled.contains(candidate.desktopID))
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
        if (coupled)
            handled.merge(withTwins(candidate, inventory));
    }

    if (creator.openedOverview()) {
        const auto closing = co_await creator.finish();
        if (!result.error)
            result.error = closing;
    }
    co_return result;
}

} // namespace wynfold
