/*
 * Counts the attempts started and sets when the next may begin, doubling the wait each time.
 */
#include "WynfoldCore/Restore/RestoreRetry.h"

#include <algorithm>
#include <cmath>

namespace wynfold {
namespace {

double secondsToWaitAfter(int attempt) {
    // With no attempt started the exponent is held at 0, giving 1 second; attempt 3 gives 4.
    return std::ldexp(1.0, std::max(attempt - 1, 0));
}

} // namespace

bool RestoreRetry::begin(Date now) {
    if (!isDue(now))
        return false;
    attempts += 1;
    nextAttemptAt = now.adding(secondsToWaitAfter(attempts));
    return true;
}

void RestoreRetry::backOff(Date failedAt) {
    // Replaces the time that begin counted from the attempt's start.
    nextAttemptAt = failedAt.adding(secondsToWaitAfter(attempts));
}

} // namespace wynfold
