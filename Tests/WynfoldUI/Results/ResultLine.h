// One window's line of a restore result, for the result views' tests (one home for both files,
// which a unity build may compile together).
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"

#include <cstdint>
#include <string>

namespace wynfold::testing {

inline RestoreWindowResult line(std::uint32_t id, std::string bundleID, std::string appName,
                                RestoreResultCategory category, std::string reason = "A reason.") {
    return {.id = id,
            .bundleID = std::move(bundleID),
            .appName = std::move(appName),
            .windowTitle = "Window " + std::to_string(id),
            .category = category,
            .reason = std::move(reason)};
}

} // namespace wynfold::testing
