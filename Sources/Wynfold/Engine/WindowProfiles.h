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

// Why a browser window's profile is not told.
enum class UntoldProfile {
    notYet,     // a later look may tell it
    unreadable, // its browser keeps its controls to itself until it restarts
    // It has been looked for long enough, and what the window shows names no profile of the
    // browser's list (a browser keeping its data in another folder, a profile picker).
    unidentified,
};

class WindowProfiles {
public:
    virtual ~WindowProfiles() = default;

    // The profile of the browser window whose element is `element` and whose window number is
    // `windowID`; absent while it cannot be told (yet).
    virtual std::optional<BrowserProfile> profile(const platform::AXElement& element,
                                                  std::uint32_t windowID) = 0;
    // Why the profile of a window that `profile` does not tell is not told.
    virtual UntoldProfile untoldProfile(std::uint32_t windowID) const = 0;
    // Forgets what it learnt of every window not in `windows`.
    virtual void retainWindows(const std::set<std::uint32_t>& windows) = 0;
};

} // namespace wynfold
