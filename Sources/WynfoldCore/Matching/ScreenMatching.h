// Which connected screen takes each saved screen of a setup. Earlier answers for the same
// screens come first, then screens that are still connected, then pairs that cannot be wrong;
// whatever is still open stays unmapped for the restore review to ask about.
#pragma once

#include "WynfoldCore/Setups/SavedRestoreLayout.h"
#include "WynfoldCore/Setups/SavedScreen.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct ScreenMatching {
    // The screens the setup's windows use, by ascending id, as the setup stored them; a screen
    // it did not store gets the name "Saved screen N", N being its place in that order.
    static std::vector<SavedScreen> savedScreens(const SavedSetup& setup);

    // The layout an earlier restore remembered for exactly these connected screens, in any
    // order.
    static std::optional<SavedRestoreLayout>
    rememberedLayout(const SavedSetup& setup, const std::vector<SavedScreen>& connected);

    // Saved screen id to connected screen id. Connected screens come in display order with
    // their built-in flags. Two saved screens may share a connected one; a saved screen without
    // an entry is left for the user.
    static std::map<std::string, std::string> mapping(const SavedSetup& setup,
                                                      const std::vector<SavedScreen>& connected);
};

} // namespace wynfold
