// How the window engine tells which browser profile shows a window: its owner gives it a reader,
// which keeps whatever it learns of each window between questions. Without one, no window has a
// profile.
#pragma once

#include "Platform/Accessibility/AXElement.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <cstdint>
#include <optional>
#include <set>

namespace wynfold {

class WindowProfiles {
public:
    virtual ~WindowProfiles() = default;

    // The profile of the browser window whose element is `element` and whose window number is
    // `windowID`; absent while it cannot be told (yet).
    virtual std::optional<BrowserProfile> profile(const platform::AXElement& element,
                                                  std::uint32_t windowID) = 0;
    // The window's profile cannot be told until its browser restarts, however long one waits.
    virtual bool isUnreadable(std::uint32_t windowID) const = 0;
    // Forgets what it learnt of every window not in `windows`.
    virtual void retainWindows(const std::set<std::uint32_t>& windows) = 0;
};

} // namespace wynfold
