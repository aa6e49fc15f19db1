// The second half of a restore: the prepared windows are moved, the pending ones waited for, and
// then apps that are still starting or that replace their windows get a bounded time in which
// restored windows are checked again and replacements are found and moved. At the end every
// window still unmatched or unverified gets its line.
#pragma once

#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Restore/PreparedRestore.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <qcoro/qcorotask.h>

namespace wynfold {

// Moves the prepared windows, waits for the pending ones, then, for at most 8 seconds plus one
// round, checks the restored windows again and restores the windows their apps replaced; at the
// end records every window still unmatched or unverified. `setup` is the setup as the restore was
// asked for. Throws nothing of its own (every outcome is a line, a count or an activity entry of
// the run), only what its host throws.
QCoro::Task<void> finishPreparedRestore(RestoreRun& run, PreparedRestore prepared,
                                        SavedSetup setup);

} // namespace wynfold
