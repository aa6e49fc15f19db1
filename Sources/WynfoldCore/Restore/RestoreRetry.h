// The retry schedule of one window in a restore: at most 4 attempts, each further one waiting
// twice as long as the one before (1, 2 and 4 seconds). The times are wall-clock dates, so a
// clock set back would leave the next attempt hours away; a next attempt further ahead than any
// wait the schedule sets can only mean that, and it counts as due.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

namespace wynfold {

struct RestoreRetry {
    static constexpr int maximumAttempts = 4;
    // The longest wait the schedule sets, in seconds.
    static constexpr double longestWait = 8;

    int attempts = 0;                         // attempts started so far; 4 or more means exhausted
    Date nextAttemptAt = Date::distantPast(); // earliest time of the next attempt

    // Starts attempt n at `now` when one is allowed and due, setting the next one 2^(n−1) s
    // later.
    bool begin(Date now);
    // After attempt n failed at `failedAt`: the next one waits 2^(n−1) s from the failure.
    void backOff(Date failedAt);
    bool isDue(Date now) const {
        return !isExhausted() &&
               (now >= nextAttemptAt || nextAttemptAt.secondsSince(now) > longestWait);
    }
    bool isExhausted() const { return attempts >= maximumAttempts; }
    // Gives up: nothing is due any more.
    void stop() { attempts = maximumAttempts; }
};

} // namespace wynfold
