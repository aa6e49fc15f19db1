// Whether a live window can go to the connected screen chosen for its saved window: the one
// answer that both the restore of windows ready while apps open and the final matching give.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

// Why `window` cannot be restored for `assignment` on the display `target` of `displays`, as
// the window's line says it; absent when it can. Where screens share their Desktops, a window
// cannot change screens.
std::optional<std::string> destinationRefusal(const SavedAssignment& assignment,
                                              const AppWindow& window,
                                              const std::vector<Display>& displays,
                                              const std::string& target,
                                              bool screensHaveSeparateSpaces);

} // namespace wynfold
