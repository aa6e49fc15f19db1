// Which screen holds a window: the one its frame overlaps most.
#pragma once

#include "WynfoldCore/Engine/Display.h"

#include <optional>
#include <vector>

namespace wynfold {

// The screen with the largest overlap with `frame`. Of two equal overlaps the earlier screen
// wins, and the first screen is taken when the frame meets none; absent only without screens.
std::optional<Display> screenHolding(const Rect& frame, const std::vector<Display>& screens);

} // namespace wynfold
