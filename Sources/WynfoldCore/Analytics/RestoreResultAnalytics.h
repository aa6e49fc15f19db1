// How a finished restore is reported in the restore-completed usage event: an outcome word and
// counts, nothing about the windows themselves.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"

#include <nlohmann/json.hpp>
#include <string>

namespace wynfold {

// "cancelled", "failed", "partial", "success" or "skipped".
std::string analyticsOutcome(const RestoreResult& result);

// The ten properties of the restore-completed event. `duration` is the run's elapsed time in
// seconds; one that is not finite or below 0 is reported as 0.
nlohmann::json analyticsProperties(const RestoreResult& result, double duration);

} // namespace wynfold
