// Waiting for the windows of a restore whose retry is pending: their due retries run every 0.2
// seconds until none is left, the restore stops or the run has a stop reason; whatever is still
// pending then is finished as failed. The retry schedule bounds the wait.
#pragma once

#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <qcoro/qcorotask.h>

namespace wynfold {

// `setup` is the setup as the restore was asked for.
QCoro::Task<void> finishPendingRestores(RestoreRun& run, SavedSetup setup);

} // namespace wynfold
