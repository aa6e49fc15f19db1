// Windows that are ready while app recovery still runs are restored at once, so that a restore
// does not wait for the slowest app before it moves anything: after each recovery pass, the
// windows no saved window has claimed yet and whose standard-window check has succeeded are
// matched to the saved windows, given their Desktops and moved.
#pragma once

#include "Wynfold/Restore/RestorePreparation.h"
#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Setups/RestoreWindow.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <map>
#include <qcoro/qcorotask.h>

namespace wynfold {

// Runs one recovery call for the saved windows of `setup` (keeping the user's choices in
// `preserving`), restoring the windows that become ready after each of its passes unless every
// window is to be reviewed, then waits for the windows whose retry is pending. Leaves what
// recovery learnt in `preparation.recovery`. Throws when the screens or Desktop service changed
// or the run was stopped.
QCoro::Task<void> recoverWithReadyWindows(RestoreRun& run, RestorePreparation& preparation,
                                          SavedSetup setup,
                                          std::map<std::uint32_t, RestoreWindow> preserving);

} // namespace wynfold
