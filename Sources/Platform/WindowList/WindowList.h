// The window server's list of windows, front to back.
#pragma once

#include "Platform/WindowList/WindowListEntry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace wynfold::platform {

enum class WindowListQuery {
    all,                         // every window, desktop background and icons included
    allExcludingDesktopElements, // every window, without desktop background and icons
    includingWindow,             // only the reference window
};

class WindowList {
public:
    virtual ~WindowList() = default;

    // The list, or absent when it cannot be read. `referenceWindow` is used by includingWindow.
    virtual std::optional<std::vector<WindowListEntry>>
    copyWindowList(WindowListQuery query, std::uint32_t referenceWindow) = 0;
};

} // namespace wynfold::platform
