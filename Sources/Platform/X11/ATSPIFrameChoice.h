// Which top-level element of an app's tree on the accessibility bus is a given X window. The
// bus knows no XIDs: the frame whose extents are the client window's geometry is the window,
// and where several frames lie exactly on top of each other, the one whose name starts with the
// window's title (an app adds to the title, e.g. the browser its profile's name).
#pragma once

#include "Platform/X11/ATSPIElementTable.h"
#include "WynfoldCore/Geometry/Rect.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::platform::x11 {

// A "frame" child of an app's root element.
struct ATSPIFrame {
    ATSPIReference reference;
    std::optional<Rect> extents; // pixels, root coordinates; absent when it could not be read
    std::string name;
};

// The one frame that is the window; absent when none is, or when the title leaves several.
std::optional<ATSPIReference> chooseFrame(const std::vector<ATSPIFrame>& frames,
                                          const Rect& clientGeometry, const std::string& title);

} // namespace wynfold::platform::x11
