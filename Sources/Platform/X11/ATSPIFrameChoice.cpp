/*
 * Picks a window's frame by exact geometry, and looks at names only when geometry leaves several.
 */
#include "Platform/X11/ATSPIFrameChoice.h"

namespace wynfold::platform::x11 {

std::optional<ATSPIReference> chooseFrame(const std::vector<ATSPIFrame>& frames,
                                          const Rect& clientGeometry, const std::string& title) {
    std::vector<const ATSPIFrame*> placed;
    // Absent extents compare unequal, so such a frame drops out.
    for (const auto& frame : frames)
        if (frame.extents == clientGeometry)
            placed.push_back(&frame);
    if (placed.size() == 1)
        return placed.front()->reference;
    std::optional<ATSPIReference> titled;
    for (const auto* frame : placed) {
        // An empty title matches any name, so several placed frames then yield none.
        if (!frame->name.starts_with(title))
            continue;
        if (titled)
            return std::nullopt;
        titled = frame->reference;
    }
    return titled;
}

} // namespace wynfold::platform::x11
