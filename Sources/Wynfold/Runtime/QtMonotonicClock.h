// The real clock: the steady clock for instants, the system clock for dates, and Qt timers on
// the main thread's event loop.
#pragma once

#include "Platform/Time/MonotonicClock.h"

#include <QObject>
#include <chrono>
#include <map>

class QTimer;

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
    std::chrono::steady_clock::time_point origin_;
    QObject context_;
    TimerID nextID_ = 1;
    std::map<TimerID, QTimer*> timers_;
};

} // namespace wynfold
