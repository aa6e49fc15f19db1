#include "Wynfold/Engine/WaitUntil.h"

#include "Wynfold/Runtime/Sleep.h"

#include <optional>

namespace wynfold {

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
        co_await sleep(clock, pollStep, cancel);
    }
}

} // namespace wynfold
