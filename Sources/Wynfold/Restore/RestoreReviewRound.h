// The review round of a restore: when screens, windows or browser profiles stay unclear, or the
// user asked to review every window, the restore publishes a request in the model's
// `restoreReview`, which the review sheet shows, and waits for the sheet's answer in
// `restoreReviewAnswer`. The model's three review fields are the whole channel between the two.
// An answer that comes with `restoreReviewRefreshRequested` ("Check again", or chosen browser
// profiles) is not final: it stores the profiles, runs another recovery pass that keeps the
// user's window choices, matches again and asks again while anything is still unclear.
#pragma once

#include "Wynfold/Restore/RestorePreparation.h"
#include "Wynfold/Restore/RestoreRun.h"

#include <qcoro/qcorotask.h>

namespace wynfold {

// Publishes the request, waits for the answer and leaves the final choices in `preparation`.
// Throws `CancellationError` when the restore stops or the sheet closes without an answer; every
// way out takes the request off the screen.
QCoro::Task<void> reviewRestore(RestoreRun& run, RestorePreparation& preparation);

} // namespace wynfold
