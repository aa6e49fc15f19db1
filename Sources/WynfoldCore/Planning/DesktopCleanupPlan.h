// The extra Desktops that may be removed after a restore, and the Desktops that stay.
#pragma once

#include "WynfoldCore/Planning/DesktopBinding.h"
#include "WynfoldCore/Planning/DesktopCleanupCandidate.h"
#include "WynfoldCore/Setups/DesktopInventory.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

struct DesktopCleanupPlan {
    // `screens`: the live screens in order. `bindings`: where each saved Desktop of the setup
    // went. `desktopsShared`: the screens show one set of Desktops, so that a Desktop goes from
    // every screen at once; one is extra only where it is extra on every screen.
    DesktopCleanupPlan(const std::vector<DesktopInventory>& screens,
                       const std::vector<DesktopBinding>& bindings, bool desktopsShared = false);

    // In removal order: screen by screen, each screen's extra Desktops from its last towards its
    // first, so that a removal never changes the position of a Desktop still to be removed.
    std::vector<DesktopCleanupCandidate> candidates;
    // Display id to the Desktop ids kept on that screen, for the screens that were planned; a
    // screen not listed keeps all its Desktops.
    std::map<std::string, std::set<std::uint64_t>> retained;
};

} // namespace wynfold
