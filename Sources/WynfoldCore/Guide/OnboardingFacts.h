// What the setup guide needs to know about this system before it lets the user go on or save.
#pragma once

#include <cstdint>

namespace wynfold {

struct OnboardingFacts {
    bool access = false;           // window access is granted
    bool backend = false;          // Desktop movement is available on this system
    std::int64_t desktopCount = 0; // Desktops over all connected displays
    bool separateSpaces = false;   // each display has its own Desktops
    std::int64_t screenCount = 0;  // connected displays
};

} // namespace wynfold
