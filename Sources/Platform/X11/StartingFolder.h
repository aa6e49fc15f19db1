// Whether a saved command can start in the working folder it kept, with the fault the file
// system shows when it cannot.
#pragma once

#include "WynfoldCore/Setups/FolderProblem.h"

#include <optional>
#include <string>

namespace wynfold::platform::x11 {

// Why a process could not be started in `folder` now; absent when it can.
std::optional<FolderProblem> startingFolderProblem(const std::string& folder);

} // namespace wynfold::platform::x11
