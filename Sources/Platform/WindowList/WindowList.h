// The window server's list of windows, front to back.
#pragma once

#include "Platform/WindowList/WindowIconImage.h"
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
    // The icon the window itself carries, the one of its sizes nearest to `preferredSize`
    // pixels; absent when it carries none or the window is gone.
    virtual std::optional<WindowIconImage> copyWindowIcon(std::uint32_t window,
                                                          int preferredSize) = 0;
};

} // namespace wynfold::platform
