#include "Wynfold/Engine/WaitUntil.h"

#include <algorithm>
#include <optional>

namespace wynfold {
namespace {

// The pauses of the waits in progress.
SleeperSet& pauses() {
    static SleeperSet sleeping;
    return sleeping;
}

} // namespace

void wakeWaitsForChange() {
    // Waking only reschedules; no wait resumes inside this loop.
    for (auto* pause : pauses())
        pause->wakeSoon();
}

SleepAwaiter pauseUntilChange(platform::MonotonicClock& clock, platform::Duration duration,
                              std::stop_token cancel) {
    return sleep(clock, duration, std::move(cancel), &pauses());
}

QCoro::Task<bool> waitUntil(platform::MonotonicClock& clock, platform::Duration limit,
                            platform::Duration stableFor, std::function<bool()> condition,
                            std::stop_token cancel) {
    const auto start = clock.now();
    std::optional<platform::Instant> stableSince;
    while (true) {
        checkCancellation(cancel);
        if (condition()) {
            if (!stableSince)
                stableSince = clock.now();
            if (clock.now() - *stableSince >= stableFor)
                co_return true;
        } else {
            stableSince.reset();
        }
        if (clock.now() - start >= limit)
            co_return false;
        // A condition that holds is evaluated again the moment its stable time is up.
        auto pauseFor = pollStep;
        if (stableSince)
            pauseFor = std::min(pauseFor, *stableSince + stableFor - clock.now());
        co_await pauseUntilChange(clock, pauseFor, cancel);
    }
}

} // namespace wynfold
