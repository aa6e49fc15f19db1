// The heart of a restore: the prepared windows and the due retries, one at a time. Each window is
// checked against the screens and Desktop service the run began with, claimed or retried, and
// handed to one attempt (WindowAttempt).
#pragma once

#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Restore/PreparedRestore.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <qcoro/qcorotask.h>

namespace wynfold {

// Restores the prepared entries one by one, then the pending windows whose retry is due. A
// change of the screens or the Desktop service, or a saved Desktop that is gone, stops the run
// with its reason in the result's `preparationError`. `setup` is the setup as the restore was
// asked for. Never throws: every outcome is a line, a count or an activity entry of the run.
QCoro::Task<void> restorePreparedWindows(RestoreRun& run, PreparedRestore prepared,
                                         SavedSetup setup);

} // namespace wynfold
