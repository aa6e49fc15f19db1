// The browser windows a setup keeps without their profiles. A save gives up on a profile it
// cannot read, so that it never waits on the browser for long; the save's status and the
// setup's details then say which windows went without one.
#pragma once

#include "WynfoldCore/Setups/SavedAssignment.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

// One sentence per browser, in the order its first such window was saved, e.g. "2 Chromium
// windows are saved without their profiles."; absent when every browser window has its profile.
std::optional<std::string> windowsWithoutProfilesNote(const std::vector<SavedAssignment>& saved);

} // namespace wynfold
