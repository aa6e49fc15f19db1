// Whether one app's windows have settled during a recovery: nothing about them (which windows,
// which process and launch, which browser profile) changed for a quiet period while no work for
// the app was outstanding. Titles do not count. Fed once per recovery pass for every app still
// in recovery; elapsed times are seconds from a start the caller chooses.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Setups/RestoreWindow.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct RestoreRecoveryReadiness {
    // What the settle test compares of one window.
    struct Observation {
        std::uint32_t id = 0;
        std::int32_t pid = 0;
        std::optional<Date> launch;
        std::optional<std::string> profile; // the browser profile's folder name

        bool operator==(const Observation&) const = default;
    };

    // Each app's windows as last observed, by ascending window number, by app id.
    std::map<std::string, std::vector<Observation>> previous;
    // Elapsed seconds at which each app's observation last changed, by app id.
    std::map<std::string, double> stableSince;

    // `windows`: every live window. While `hasPendingWork` the app never settles, and its quiet
    // period starts again.
    bool isSettled(const std::string& bundleID, const std::vector<RestoreWindow>& windows,
                   double elapsed, bool hasPendingWork, double quietPeriod);
};

} // namespace wynfold
