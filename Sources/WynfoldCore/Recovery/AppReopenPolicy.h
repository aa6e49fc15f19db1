// When recovery opens an app, and when it brings a running app that still shows no window to
// the front.
#pragma once

#include "WynfoldCore/Setups/AppWindowPresence.h"

namespace wynfold {

struct AppReopenPolicy {
    // What recovery knows of one app when it decides whether to open it.
    struct OpenFacts {
        bool isRunning = false;
        bool finishedLaunching = false; // every running instance has
        AppWindowPresence presence = AppWindowPresence::unknown;
        bool settled = false;        // the first seconds of recovery are over
        bool requestPending = false; // an earlier open request for it has no answer yet
    };
    // … and whether to bring it to the front after its last launch.
    struct ActivationFacts {
        AppWindowPresence presence = AppWindowPresence::unknown;
        bool finishedLaunching = false;
        bool launchFinished = false; // the open request was answered
        bool launchFailed = false;
        double secondsSinceCompletion = 0;
        int activationAttempts = 0;
    };

    // Opens an app that is not running, and a running app that finished launching, had time to
    // settle and shows no window; never while an earlier request for it is pending.
    static bool shouldOpen(const OpenFacts& facts);
    // Activates an app that still shows no window after its last launch finished without error:
    // at most three times, 2, 4 and then 8 seconds after that launch finished.
    static bool shouldActivate(const ActivationFacts& facts);
};

} // namespace wynfold
