/*
 * Polls a condition in a coroutine until it has held for long enough or the limit has passed,
 * pausing between evaluations on the clock alone or on the change notifier when there is one.
 */
#include "Wynfold/Engine/WaitUntil.h"

#include <algorithm>
#include <optional>

namespace wynfold {
QCoro::Task<bool> waitUntil(platform::MonotonicClock& clock, platform::Duration limit,
                            platform::Duration stableFor, std::function<bool()> condition,
                            std::stop_token cancel, ChangeNotifier* changes) {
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
            // One failing evaluation discards the time held so far.
            stableSince.reset();
        }
        // Tested after the condition, so even a limit of 0 allows one evaluation; a condition
        // still short of its stable time here yields false.
        if (clock.now() - start >= limit)
            co_return false;
        // A condition that holds is evaluated again the moment its stable time is up.
        auto pauseFor = pollStep;
        // With 60 ms of stable time, the pauses are about 25, 25 and 10 ms.
        if (stableSince)
            pauseFor = std::min(pauseFor, *stableSince + stableFor - clock.now());
        if (changes)
            co_await changes->pause(clock, pauseFor, cancel);
        else
            co_await sleep(clock, pauseFor, cancel);
    }
}

} // namespace wynfold
