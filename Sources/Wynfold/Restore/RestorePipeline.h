// One restore of a saved setup, from its start to its result. The app model hands a restore to
// it and publishes what it answers. What every step works with, the run and its shared state,
// is in RestoreRun/ (RestoreRun, RestoreSession), beneath this folder and app recovery. Read the
// steps in this folder:
//   RestorePreparation  app opening, screen mapping, recovery (ReadyWindowRestore restores what
//                       becomes ready meanwhile), matching, the review round
//                       (RestoreReviewRound), the checks and a line for every window left out
//   DesktopPreparation  the live Desktop of every matched window, missing ones created
//   Settling            the move loop (WindowMoveLoop, one WindowAttempt per window), the
//                       pending waits (PendingWaits), settling and the final verification
//   FailureRollback     a window that failed for good, returned to where it was
//   RestoreMemory       what the run remembers in setups.json for the next one
// then the Desktop cleanup (MissionControl/DesktopCleanup) and the result.
#pragma once

#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Restore/ReviewOptions.h"
#include "Wynfold/RestoreRun/DesktopReading.h"
#include "Wynfold/RestoreRun/RestoreHost.h"
#include "Wynfold/RestoreRun/RestoreTrace.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <string>

namespace wynfold {

// How a restore run ended.
struct RestoreOutcome {
    RestoreResult result; // `cancelled` is set when the run was stopped
    // Preparation succeeded and the windows were moved; otherwise the result's
    // `preparationError` says why not (unless the run was stopped).
    bool wasPrepared = false;
    // The sentence that tells the user why the run failed: its preparation's error, none when it
    // was stopped or prepared. The caller shows it where the user asked for the restore.
    std::optional<std::string> error;
    RestoreTrace trace = RestoreTrace::idle(); // finished
};

// Runs the whole restore of `setup` with a new session and trace, which the engine writes to
// while the run lasts: preparation, the moves and settling, the Desktop cleanup; after a failed
// preparation only the pending windows are finished, and the failure's sentence is the outcome's
// `error`. `desktop` is the reading the run starts from, and the run keeps it fresh itself. The
// setups it wrote beside its steps are settled before it ends, however it ends (an error its host
// throws included).
QCoro::Task<RestoreOutcome> runRestorePipeline(RestoreHost& host, WindowEngine& engine,
                                               DesktopReading desktop, SavedSetup setup,
                                               ReviewOptions review, std::stop_token token);

} // namespace wynfold
