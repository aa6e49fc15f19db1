// When a browser window that the window server lists but Accessibility does not expose is one of
// the browser's hidden helper surfaces rather than a window the user works in.
#pragma once

namespace wynfold {

struct ChromeWindowSurfacePolicy {
    // How long a surface must stay hidden before it counts as a helper, in seconds: a new window
    // is often listed a moment before the browser exposes it.
    static constexpr double helperAge = 2.0;

    // What is known of one listed browser surface.
    struct Observation {
        bool hasNativeWindow = false;     // Accessibility exposes a window for it
        bool windowListAvailable = false; // the browser's last "AXWindows" read succeeded
        bool isOnScreen = false;
        bool isOnActiveDesktop = false; // one of its Desktops is showing
        // The browser has an exposed standard window on one of the surface's Desktops.
        bool hasNativeWindowOnSameDesktop = false;
    };

    // The surface is in the hidden state: not exposed though the browser's window list can be
    // read, not on screen, on a showing Desktop beside a real browser window.
    static bool looksHidden(const Observation& observation);
    // It has looked hidden for at least `helperAge`; `observedFor` in seconds.
    static bool isHiddenHelper(const Observation& observation, double observedFor);
};

} // namespace wynfold
