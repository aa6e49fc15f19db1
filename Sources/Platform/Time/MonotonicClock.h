// The one clock of the app: the monotonic instant for waits and measured intervals, the wall date
// for records, and timers. The real clock runs on the Qt event loop; the virtual clock of tests
// jumps from timer to timer.
#pragma once

#include "Platform/Time/Instant.h"
#include "WynfoldCore/Foundation/Date.h"

#include <cstdint>
#include <functional>

namespace wynfold::platform {

class MonotonicClock {
public:
    using TimerID = std::uint64_t;

    virtual ~MonotonicClock() = default;

    virtual Instant now() const = 0;
    // The wall-clock date, moving with the monotonic instant.
    virtual Date date() const = 0;

    // Runs `action` once on the main thread at or after `deadline`; never from inside this call.
    virtual TimerID schedule(Instant deadline, std::function<void()> action) = 0;
    // Forgets a timer that has not fired; nothing happens for one that has.
    virtual void cancelTimer(TimerID timer) = 0;
};

} // namespace wynfold::platform
