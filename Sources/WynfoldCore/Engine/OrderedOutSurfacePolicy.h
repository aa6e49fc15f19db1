// When a window that the window server still lists is a surface its app has closed or hidden,
// and which windows found through an app's remote elements are worth keeping.
#pragma once

#include <optional>

namespace wynfold {

struct OrderedOutSurfacePolicy {
    // What is known of one listed window and its app.
    struct Observation {
        bool isListedByApp = false;       // the app lists the window in "AXWindows"
        bool windowListAvailable = false; // the app's last "AXWindows" read succeeded
        std::optional<bool> isOrderedIn;  // shown on its Desktop; absent when that is unknown
        bool isOnActiveDesktop = false;   // its Desktop is the one a screen shows
        bool appIsHidden = false;
        bool appFinishedLaunching = false;
    };

    // True exactly when the app does not list the window, its window list could be read, the
    // window is known not to be shown on its Desktop, that Desktop is showing, and the app is
    // neither hidden nor still launching: then nothing but the app itself keeps the window out of
    // sight.
    static bool isOrderedOut(const Observation& observation);

    // What a probe of an app's remote element learnt of the window behind it.
    struct RemoteWindow {
        bool isOrderedIn = false; // shown on its Desktop
        bool isStandard = false;
        bool isMinimized = false;
    };

    // A window found by remote token is kept unless it is a standard window that is neither
    // shown nor minimized: such a window is a closed one the app still holds.
    static bool acceptsRemoteWindow(const RemoteWindow& window);
};

} // namespace wynfold
