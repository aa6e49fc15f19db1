// One running process of an app, as far as the recovery rules look at it.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <cstdint>
#include <optional>

namespace wynfold {

struct AppInstance {
    std::int32_t pid = 0;
    std::optional<Date> launchDate; // when the process started; absent when unknown
    bool isFinishedLaunching = true;
    bool isTerminated = false;

    bool operator==(const AppInstance&) const = default;
};

} // namespace wynfold
