// Which live Desktop of which connected screen receives each saved Desktop of a setup, and how
// many Desktops must be created first.
#pragma once

#include "WynfoldCore/Planning/DesktopBinding.h"
#include "WynfoldCore/Setups/DesktopInventory.h"
#include "WynfoldCore/Setups/SavedAssignment.h"
#include "WynfoldCore/Setups/SavedDesktopDestination.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

class DesktopRestorePlan {
public:
    // `eligibleWindows`: numbers of the saved windows that will really be placed; a saved
    // Desktop without any of them gets no binding but still holds its position.
    // `screens`: one per connected screen, in display order.
    // `screenMapping`: saved screen id to connected screen id; absent keeps every saved screen on
    // the connected screen with its own id.
    // `remembered`: where saved Desktops went in earlier restores on the same screens.
    DesktopRestorePlan(const std::vector<SavedAssignment>& assignments,
                       const std::set<std::uint32_t>& eligibleWindows,
                       const std::vector<DesktopInventory>& screens,
                       const std::optional<std::map<std::string, std::string>>& screenMapping,
                       const std::vector<SavedDesktopDestination>& remembered);

    // Screen by screen in the order of screens, within a screen in the order of its saved
    // Desktops (by saved screen, then lowest index, then Desktop id).
    std::vector<DesktopBinding> bindings;

    // How many Desktops must be added, over all screens, at the end of each screen's list so
    // that every position of the plan exists.
    std::int64_t creationCount() const { return creationCount_; }

private:
    std::int64_t creationCount_ = 0;
};

} // namespace wynfold
