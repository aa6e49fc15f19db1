// The last step of a restore that went through completely: removing the Desktops that the setup
// does not use and that hold nothing of the user's.
#pragma once

#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/MissionControl/DesktopCleanupHost.h"
#include "WynfoldCore/Restore/PreparedRestore.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <qcoro/qcorotask.h>
#include <stop_token>

namespace wynfold {

// Does nothing unless `result` allows a cleanup; refuses, with an error in the result, when the
// screens are no longer those of `prepared` or several screens share their Desktops. Otherwise
// plans which Desktops the setup uses on the screens connected now, removes the empty others
// and stores what it did in `result.desktopCleanup`, the only part of the result it changes.
// Never throws; a stop ends it quietly with the overview closed. `prepared`, `setup`,
// `result` and `host` must outlive the task.
QCoro::Task<void> cleanUpDesktops(WindowEngine& engine, DesktopCleanupHost& host,
                                  const PreparedRestore& prepared, const SavedSetup& setup,
                                  RestoreResult& result, std::stop_token token);

} // namespace wynfold
