// The real clock: the steady clock for instants, the system clock for dates, and Qt timers on
// the main thread's event loop.
#pragma once

#include "Platform/Time/MonotonicClock.h"

#include <chrono>
#include <memory>

namespace wynfold {

class QtMonotonicClock final : public platform::MonotonicClock {
public:
    QtMonotonicClock();
    ~QtMonotonicClock() override;

    platform::Instant now() const override;
    Date date() const override { return Date::now(); }
    TimerID schedule(platform::Instant deadline, std::function<void()> action) override;
    void cancelTimer(TimerID timer) override;

private:
    // The one QObject whose own Qt timers are the clock's timers.
    class TimerHost;

    std::chrono::steady_clock::time_point origin_;
    std::unique_ptr<TimerHost> timers_;
};

} // namespace wynfold
