// One try to bring one claimed window to its saved Desktop, position and size. The window is
// verified in place or moved there; otherwise it is released for a new match, deferred to the
// retry schedule, or finished as failed and returned.
#pragma once

#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Restore/PendingWindowRestore.h"
#include "WynfoldCore/Restore/PreparedRestoreAssignment.h"
#include "WynfoldCore/Setups/RestoreWindow.h"

#include <optional>
#include <qcoro/qcorotask.h>

namespace wynfold {

// What the move loop hands to one attempt.
struct WindowAttempt {
    PreparedRestoreAssignment entry; // the saved window, rewritten for its live destination
    RestoreWindow expected;          // the identity the saved window was claimed with
    // The window's earlier failure, for a retry; absent on the first try.
    std::optional<PendingWindowRestore> pending;
    AppWindow window; // the live window
    Desktop target;   // the live Desktop it goes to
};

// Runs the attempt: a verified window gets its line, its match remembered in the setup
// (`setupID`) and its completion; a failed one is settled as the failure allows. Never throws.
QCoro::Task<void> attemptWindow(RestoreRun& run, WindowAttempt attempt, UUID setupID);

} // namespace wynfold
