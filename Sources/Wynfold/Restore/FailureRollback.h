// A window whose restore failed for good: recorded, returned to where it was when the restore may
// have moved it, and logged.
#pragma once

#include "Wynfold/RestoreRun/RestoreRun.h"
#include "WynfoldCore/Restore/PendingWindowRestore.h"

#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

namespace wynfold {

// Ends a pending window as failed: records it, puts it back where it was when the restore may
// have moved it and the screens are unchanged, and logs it. `reason` replaces the record's own.
// The move back runs to its end even when the restore is stopped.
QCoro::Task<void> finishWindowFailure(RestoreRun& run, PendingWindowRestore pending,
                                      std::optional<std::string> reason);

} // namespace wynfold
