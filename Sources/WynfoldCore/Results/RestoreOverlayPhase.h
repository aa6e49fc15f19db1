// The phases the restore overlay goes through while a restore runs.
#pragma once

namespace wynfold {

enum class RestoreOverlayPhase {
    preparing, // a restore starts here
    arranging,
    reviewing, // a review question is open
    changingDesktops,
};

// The progress overlay stays hidden while the user answers a review question, so that it
// does not cover the review sheet.
constexpr bool allowsDesktopOverlay(RestoreOverlayPhase phase) {
    return phase != RestoreOverlayPhase::reviewing;
}

} // namespace wynfold
