/*
 * Judges a reopen request by its age first and by the identity of the running instance second.
 */
#include "WynfoldCore/Recovery/AppLaunchAttempt.h"

#include <cmath>

namespace wynfold {
namespace {

constexpr double longestPending = 60;
constexpr double pendingWithoutProcess = 5;

} // namespace

bool AppLaunchAttempt::isPending(std::optional<std::int32_t> instancePID,
                                 std::optional<Date> instanceLaunch, Date now) const {
    const double elapsed = now.secondsSince(requestedAt);
    if (std::isnan(elapsed) || elapsed < 0 || elapsed >= longestPending)
        return false;
    if (!pid)
        return elapsed < pendingWithoutProcess;
    if (instancePID != pid)
        return false;
    // Two absent dates compare equal; a reused pid with a different launch date does not match.
    return instanceLaunch == launchDate;
}

} // namespace wynfold
