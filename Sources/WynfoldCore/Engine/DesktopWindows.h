// Readings of one picture of the desktop (its screens and its windows) that both the app's own
// picture and a restore run's reading answer the same way.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Setups/SavedAssignment.h"
#include "WynfoldCore/Setups/SavedScreen.h"

#include <optional>
#include <vector>

namespace wynfold {

// The windows that are on exactly one Desktop of a connected screen, in their order: the windows
// a restore matches and moves.
std::vector<AppWindow> ordinaryWindows(const std::vector<Display>& displays,
                                       const std::vector<AppWindow>& windows);

// The live window that is exactly the saved window: same number, process, app and launch.
std::optional<AppWindow> exactWindow(const std::vector<AppWindow>& windows,
                                     const SavedAssignment& assignment);

// The connected screens as a setup stores them, in display order.
std::vector<SavedScreen> savedScreens(const std::vector<Display>& displays);

} // namespace wynfold
