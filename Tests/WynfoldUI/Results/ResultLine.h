// One window's line of a restore result and a result with a count in every category, for the
// result views' and the shared pieces' tests (one home for the files, which a unity build may
// compile together).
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

// A result with a count in every category.
inline RestoreResult everyCategory() {
    return {.name = "Work",
            .total = 13,
            .restored = 3,
            .unchanged = 1,
            .skipped = 4,
            .skippedByChoice = 2,
            .skippedByPreference = 1,
            .failed = 1};
}

} // namespace wynfold::testing
