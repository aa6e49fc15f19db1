// How two saved windows differ in layout, and whether they are the same window: the window
// rules that the update preview and the check before an update share.
#pragma once

#include "WynfoldCore/Setups/SavedAssignment.h"

#include <array>
#include <string_view>
#include <vector>

namespace wynfold {

// The kinds of layout change, in the fixed order the preview lists them.
enum class WindowLayoutDifference {
    screen,   // another screen
    desktop,  // another Desktop
    position, // moved relative to its screen's usable area by more than 4 points
    size,     // resized by more than 4 points
    profile,  // shown in another browser profile
    // Not a comparison of two windows: an app's windows changed and none of the five kinds
    // above explains it.
    arrangement,
};

inline constexpr std::array<WindowLayoutDifference, 5> comparableWindowLayoutDifferences{
    WindowLayoutDifference::screen, WindowLayoutDifference::desktop,
    WindowLayoutDifference::position, WindowLayoutDifference::size,
    WindowLayoutDifference::profile};

// The word the preview shows: "Screen", "Desktop", "Position", "Size", "Profile" or
// "Arrangement".
std::string_view text(WindowLayoutDifference difference);

// Whether the two windows agree in one of the five comparable kinds. Tolerances of 4 points are
// inclusive.
bool sameIn(WindowLayoutDifference difference, const SavedAssignment& a, const SavedAssignment& b);

// The comparable kinds in which the two windows differ, in the fixed order.
std::vector<WindowLayoutDifference> differences(const SavedAssignment& a, const SavedAssignment& b);

// True when `b` is the window `a` remembers from its last restore, or else when both carry the
// same window number, process, app id and app launch.
bool sameWindow(const SavedAssignment& a, const SavedAssignment& b);

} // namespace wynfold
