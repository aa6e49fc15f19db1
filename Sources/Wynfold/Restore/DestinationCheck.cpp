/*
 * Tests the target screen first, then the shared-Desktops rule, and answers with the first
 * sentence that applies.
 */
#include "Wynfold/Restore/DestinationCheck.h"

#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>

namespace wynfold {

std::optional<std::string> destinationRefusal(const SavedAssignment& assignment,
                                              const AppWindow& window,
                                              const std::vector<Display>& displays,
                                              const std::string& target,
                                              bool screensHaveSeparateSpaces) {
    const auto display = std::ranges::find(displays, target, &Display::id);
    // The end check comes first because the iterator is dereferenced after it; an unknown screen
    // id thus gives the same sentence as a missing geometry.
    if (display == displays.end() ||
        !Placement::geometryForRestore(assignment.windowSize, assignment.windowPlacement,
                                       window.frame.size, display->usableFrame))
        return "Its saved layout or destination is unavailable.";
    // The centre decides, so a window straddling two screens passes when its centre is on the
    // target.
    if (!screensHaveSeparateSpaces && !display->frame.contains(window.frame.center()))
        return "Give each screen its own Desktops in your window manager’s workspace settings to "
               "restore across screens.";
    return std::nullopt;
}

} // namespace wynfold
