#include "Platform/X11/ATSPIRegistration.h"

#include <algorithm>

namespace wynfold::platform::x11::atspiRegistration {

bool staysUnregistered(std::optional<Date> processStarted, std::optional<Date> accessibilityEnabled,
                       Date now) {
    if (!processStarted)
        return false;
    if (accessibilityEnabled) {
        const double startedAfter = processStarted->secondsSince(*accessibilityEnabled);
        if (startedAfter < -startUncertainty)
            return true;
        // It started with the setting on: it registers, if only late.
        if (startedAfter > startUncertainty)
            return false;
    }
    // From the later of the two moments the app could have read the setting at.
    const Date since =
        accessibilityEnabled ? std::max(*processStarted, *accessibilityEnabled) : *processStarted;
    const double waited = now.secondsSince(since);
    return waited < 0 || waited >= registrationGrace;
}

} // namespace wynfold::platform::x11::atspiRegistration
