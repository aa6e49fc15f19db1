// Screens in the order the user sees them laid out: left to right, then top to bottom.
#pragma once

#include "WynfoldCore/Geometry/Rect.h"
#include "WynfoldCore/Setups/SavedAssignment.h"

#include <map>
#include <string>
#include <vector>

namespace wynfold::screenOrder {

// Whether a screen with the frame `left` comes before one with the frame `right`: its left edge
// further left, or, on the same edge, its top edge higher.
bool precedes(const Rect& left, const Rect& right);

// Where each saved screen was when its windows were saved: the usable frame of the first of its
// windows whose placement keeps one. A screen without such a window is missing.
std::map<std::string, Rect> savedFrames(const std::vector<SavedAssignment>& assignments);

// Whether the saved screen `left` comes before `right` by `frames`; a screen without a frame
// comes after those with one, so that a stable sort keeps those in their order at the end.
bool savedScreenPrecedes(const std::map<std::string, Rect>& frames, const std::string& left,
                         const std::string& right);

} // namespace wynfold::screenOrder
