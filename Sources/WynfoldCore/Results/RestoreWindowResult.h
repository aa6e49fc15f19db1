// One saved window's line in a restore result: how it ended and why, in one sentence.
#pragma once

#include "WynfoldCore/Results/RestoreResultCategory.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold {

struct RestoreWindowResult {
    std::uint32_t id = 0; // the saved window's number, also when a live window stood in for it
    std::string bundleID; // the app's id
    std::string appName;  // the app's name
    std::optional<std::string> windowTitle; // the saved window title
    std::optional<std::string> profileName; // display name of the saved browser profile
    RestoreResultCategory category = RestoreResultCategory::notAttempted;
    std::string reason; // one sentence for the user on why the window ended so

    bool operator==(const RestoreWindowResult&) const = default;
};

} // namespace wynfold
