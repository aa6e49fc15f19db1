/*
 * Tells by a linear search whether a window is on a Desktop; an empty list means none.
 */
#include "Platform/Simulated/SimulatedWindow.h"

#include <algorithm>

namespace wynfold::platform::simulated {

bool SimulatedWindow::isOnSpace(std::uint64_t space) const {
    return std::find(spaces.begin(), spaces.end(), space) != spaces.end();
}

} // namespace wynfold::platform::simulated
