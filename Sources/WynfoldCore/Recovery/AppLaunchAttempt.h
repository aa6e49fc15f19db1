// One request to reopen an app, kept across recovery passes, recovery calls and restores so
// that an app is not opened twice while the first request still comes up.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <cstdint>
#include <optional>

namespace wynfold {

struct AppLaunchAttempt {
    Date requestedAt;                // wall clock when the request went out
    std::optional<std::int32_t> pid; // the app instance the request is tied to, once known
    std::optional<Date> launchDate;  // that instance's launch date, once known
    int activationAttempts = 0;      // foreground reopens made for this request

    // Whether the request still stands for the app's first live instance (`pid`, `launchDate`,
    // both absent when none runs) at `now`: for 60 seconds at most, and, until an instance is
    // tied to it, for 5 seconds. A clock set back before the request ends it.
    bool isPending(std::optional<std::int32_t> instancePID, std::optional<Date> instanceLaunch,
                   Date now) const;

    bool operator==(const AppLaunchAttempt&) const = default;
};

} // namespace wynfold
