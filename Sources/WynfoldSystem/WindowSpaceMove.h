// Moving a window to another Desktop through the window server's bridged move operation.
#pragma once

#include <cstdint>

namespace wynfold {

// Runs the lookup of the move once; true when its perform function and operation class exist.
bool WSMoveBridgedIsAvailable();
// Submits the move; true only means it was submitted. The caller verifies where the window went.
bool WSMoveBridged(std::uint32_t window, std::uint64_t spaceID);

} // namespace wynfold
