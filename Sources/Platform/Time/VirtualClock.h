// A clock for tests and the simulated desktop: time stands still until the test moves it, and
// moving it fires the timers due in deadline order, each at its exact instant.
#pragma once

#include "Platform/Time/MonotonicClock.h"

#include <map>
#include <utility>

namespace wynfold::platform {

class VirtualClock final : public MonotonicClock {
public:
    explicit VirtualClock(Date startDate = Date{800000000})
        : startDate_(startDate) {}

    Instant now() const override { return now_; }
    Date date() const override { return startDate_.adding(now_.secondsSince(Instant{})); }
    TimerID schedule(Instant deadline, std::function<void()> action) override;
    void cancelTimer(TimerID timer) override;

    // Moves time forward by `duration`, firing every timer due by then at its own instant.
    void advance(Duration duration);
    // Fires timers in order until `done` holds, no timer is left, or `limit` of virtual time has
    // passed. Returns whether `done` holds.
    bool runUntil(const std::function<bool()>& done, Duration limit = std::chrono::hours(1));
    // Fires timers until none is left or `limit` has passed.
    void runUntilIdle(Duration limit = std::chrono::hours(1));
    // Lets time pass without firing timers, as a blocking call on the main thread does; timers
    // that fell due meanwhile fire at the next advance or run, late, as they would for real.
    void spend(Duration duration) { now_ = now_ + duration; }

    bool hasPendingTimers() const { return !timers_.empty(); }

private:
    // Fires the earliest timer if it is due by `horizon`; false when none is.
    bool fireNextDueBy(Instant horizon);

    Date startDate_;
    Instant now_{};
    TimerID nextID_ = 1;
    // Keyed by (deadline, id) so that timers with one deadline fire in the order they were set.
    std::map<std::pair<Instant, TimerID>, std::function<void()>> timers_;
    std::map<TimerID, Instant> deadlines_;
};

} // namespace wynfold::platform
