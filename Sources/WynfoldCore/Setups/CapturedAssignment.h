// A live window as a save keeps it: what identifies the window from the reading of the windows,
// where it is from the snapshot taken for the save.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/WindowSnapshot.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

namespace wynfold {

// The snapshot's frame, not the reading's: it was taken later, just before the save.
SavedAssignment capturedAssignment(const AppWindow& window, const WindowSnapshot& snapshot);

} // namespace wynfold
