// Matched windows made ready to move: each gets the live Desktop its saved Desktop goes to on the
// connected screens. Missing Desktops are created through the workspace overview, one at a time,
// until the screen has the position the plan asks for; where every screen shares its Desktops a
// creation on one screen also serves the others, which is why the screens are read again before
// each creation. Where the saved Desktops went is remembered for this combination of screens.
#pragma once

#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Restore/PreparedRestore.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <map>
#include <qcoro/qcorotask.h>
#include <string>

namespace wynfold {

// Gives each matched window (`live`: saved window number to live window) its live destination
// Desktop: plans the saved Desktops onto the screens of `screenMapping` (saved screen id to
// connected screen id, no empty targets), creates the missing Desktops through the overview
// and remembers the layout, also when a later step fails. Throws `WynfoldError` or
// `CancellationError`; Desktops created before a failure stay counted in the run's result.
QCoro::Task<PreparedRestore>
prepareMatchedWindows(RestoreRun& run, SavedSetup setup, std::map<std::uint32_t, AppWindow> live,
                      std::map<std::string, std::string> screenMapping);

} // namespace wynfold
