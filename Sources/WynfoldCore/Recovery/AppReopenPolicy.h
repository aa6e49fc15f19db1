// When recovery opens an app, and when it brings a running app that still shows no window to
// the front.
#pragma once

#include "WynfoldCore/Setups/AppWindowPresence.h"

namespace wynfold {

struct AppReopenPolicy {
    // Opens an app that is not running, and a running app that finished launching, had time to
    // settle and shows no window; never while an earlier request for it is pending.
    static bool shouldOpen(bool isRunning, bool finishedLaunching, AppWindowPresence presence,
                           bool settled, bool requestPending);
    // Activates an app that still shows no window after its last launch finished without error:
    // at most three times, 2, 4 and then 8 seconds after that launch finished.
    static bool shouldActivate(AppWindowPresence presence, bool finishedLaunching,
                               bool launchFinished, bool launchFailed,
                               double secondsSinceCompletion, int activationAttempts);
};

} // namespace wynfold
