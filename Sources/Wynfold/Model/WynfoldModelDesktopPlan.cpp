// Which Desktops a restore of a setup would reuse or create, as the Setups page shows it before
// the restore.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Matching/ScreenMatching.h"

#include <set>

namespace wynfold {

DesktopRestorePlan WynfoldModel::desktopPlan(const SavedSetup& setup) const {
    std::set<std::uint32_t> matched;
    for (const auto& [saved, live] : picture().windowMatches(setup).matches)
        matched.insert(saved);
    std::vector<DesktopInventory> screens;
    for (const auto& display : picture().displays())
        screens.push_back(display.inventory());
    const auto connected = picture().connectedScreens();
    const auto remembered = ScreenMatching::rememberedLayout(setup, connected);
    return DesktopRestorePlan(
        setup.assignments, matched, screens, ScreenMatching::mapping(setup, connected),
        remembered ? remembered->destinations : std::vector<SavedDesktopDestination>{});
}

} // namespace wynfold
