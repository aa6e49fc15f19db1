// The review round of a restore: when screens, windows or browser profiles stay unclear, or the
// user asked to review every window, the restore opens a review session with its request, which
// the model publishes and the review sheet shows, and awaits the session's one outcome. The
// session is the whole channel between the two. "Check again" (or chosen browser profiles) is
// not final: it stores the profiles, runs another recovery pass that keeps the user's window
// choices, matches again and opens a new session while anything is still unclear.
#pragma once

#include "Wynfold/Restore/RestorePreparation.h"
#include "Wynfold/RestoreRun/RestoreRun.h"

#include <qcoro/qcorotask.h>

namespace wynfold {

// Opens the session, waits for the answer and leaves the final choices in `preparation`.
// Throws `CancellationError` when the restore stops or the session is cancelled; every way out
// takes the request off the screen.
QCoro::Task<void> reviewRestore(RestoreRun& run, RestorePreparation& preparation);

} // namespace wynfold
