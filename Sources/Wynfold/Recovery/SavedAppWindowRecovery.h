// App recovery during a restore: bringing back the saved windows that have no live window yet,
// and saying for each app that could give none why not. The restore calls it once while it
// prepares and again after each "Check again" of the review; after each recovery pass it hands
// what recovery knows to the restore, which moves the windows that became ready at once.
#pragma once

#include "Wynfold/Recovery/ClosedApps.h"
#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Recovery/AppWindowRecovery.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <functional>
#include <map>
#include <qcoro/qcorotask.h>

namespace wynfold {

// Called after each recovery pass and once at the end with what recovery knows so far; answers
// the run's claimed windows (saved window number to live window identity). What it throws ends
// the recovery.
using RecoveryObservation =
    std::function<QCoro::Task<std::map<std::uint32_t, RestoreWindow>>(AppWindowRecovery)>;

struct RecoveryRequest {
    SavedSetup setup; // the saved windows to bring back
    // By app, how many new windows its saved windows above need: those that no live window can
    // be. Saved windows started again one by one from their own commands are started no more
    // often than that; an app not named here needs a window for each of them.
    std::map<std::string, std::size_t> missingWindows;
    ClosedApps closedApps; // whether apps that are closed may be opened
    // Saved windows whose live window the user already chose.
    std::map<std::uint32_t, RestoreWindow> preserving;
    // Whether windows of the run still wait for a retry.
    std::function<bool()> hasPendingRestores;
    RecoveryObservation onObservation;
};

// Brings back the saved windows of the request's setup that have no live window yet: it reopens
// closed apps in the background, asks running apps without a window for one and the browser for
// a window of each profile short of windows, one profile at a time, waits for their windows to
// settle, and hands its state to `onObservation` after each pass and at the end, so that ready
// windows are restored at once. It waits min(30 + 4 × saved browser profiles, 90) seconds at
// most, not counting the time inside `onObservation`, and returns which apps could give no
// window and why. Throws `CancellationError` when stopped, and what `onObservation`
// throws; it records its time as the trace's "recovery" however it ends.
QCoro::Task<AppWindowRecovery> recoverSavedAppWindows(RestoreRun& run, RecoveryRequest request);

} // namespace wynfold
