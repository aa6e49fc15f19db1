// What a problem report may carry of a restore: its counts, whether it was stopped, and its
// Desktop changes and clean-up. The setup's name, the windows' lines with their titles, apps and
// browser profiles, and the wording of the preparation error stay on this machine; only whether
// there was such an error goes along.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"

namespace wynfold {

RestoreResult reportedRestoreResult(const RestoreResult& result);

} // namespace wynfold
