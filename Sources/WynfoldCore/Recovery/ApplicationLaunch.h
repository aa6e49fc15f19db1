// The record of one request to open an app: empty while the desktop has not answered, then its
// outcome, written once. Whoever opened the app and the maps that keep the request share one
// record, so a launch is held as `std::shared_ptr<ApplicationLaunch>`; the app side fills it in
// from the event loop, never inside the request.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace wynfold {

struct ApplicationLaunch {
    bool finished = false;            // the desktop answered and the answer was recorded
    std::optional<std::string> error; // the desktop's sentence when the open failed
    std::optional<std::int32_t> pid;  // the process the desktop reports as opened
    std::optional<Date> launchDate;   // that process's launch date
    std::optional<Date> finishedAt;   // wall clock when the answer was recorded

    bool operator==(const ApplicationLaunch&) const = default;
};

// Launches by app id.
using ApplicationLaunches = std::map<std::string, std::shared_ptr<ApplicationLaunch>>;

} // namespace wynfold
