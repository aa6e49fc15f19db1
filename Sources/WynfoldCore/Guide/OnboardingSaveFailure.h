// Why the guide's first save did not happen, as the usage event "reason" names it: the system
// was not ready, the windows changed since the preview, there was nothing to save, or the save
// itself was refused.
#pragma once

#include "WynfoldCore/Setups/SetupCapture.h"

#include <optional>
#include <string>

namespace wynfold {

// `previewed` is the capture the user saw; `current` the capture after the refused save (absent
// when the system could not capture at all).
std::string onboardingSaveFailureReason(const SetupCapture& previewed,
                                        const std::optional<SetupCapture>& current);

} // namespace wynfold
