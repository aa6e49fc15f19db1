/*
 * Keeps pending timers in two maps that must change together: one ordered by deadline and id to
 * find the next timer, one from id to deadline so that a cancel can rebuild that key. The
 * advancing and running calls fix a horizon first, then fire one timer at a time. Timers set by an
 * action therefore also fire if they are due by that horizon.
 */
#include "Platform/Time/VirtualClock.h"

#include <algorithm>

namespace wynfold::platform {

MonotonicClock::TimerID VirtualClock::schedule(Instant deadline, std::function<void()> action) {
    const TimerID id = nextID_++;
    timers_.emplace(std::make_pair(deadline, id), std::move(action));
    deadlines_.emplace(id, deadline);
    return id;
}

void VirtualClock::cancelTimer(TimerID timer) {
    const auto found = deadlines_.find(timer);
    if (found == deadlines_.end())
        return;
    timers_.erase({found->second, timer});
    deadlines_.erase(found);
}

bool VirtualClock::fireNextDueBy(Instant horizon) {
    if (timers_.empty() || timers_.begin()->first.first > horizon)
        return false;
    auto first = timers_.begin();
    const auto [deadline, id] = first->first;
    // The action is moved out and both entries erased before the call, because the action may
    // itself schedule or cancel timers.
    auto action = std::move(first->second);
    timers_.erase(first);
    deadlines_.erase(id);
    // A timer that fell due while time was spent fires late, at the current instant.
    now_ = std::max(now_, deadline);
    action();
    return true;
}

void VirtualClock::advance(Duration duration) {
    const Instant horizon = now_ + duration;
    while (fireNextDueBy(horizon)) {
    }
    // Time reaches the horizon even when no timer was due, but never moves back if an action spent
    // time beyond it.
    now_ = std::max(now_, horizon);
}

bool VirtualClock::runUntil(const std::function<bool()>& done, Duration limit) {
    const Instant horizon = now_ + limit;
    while (!done()) {
        if (!fireNextDueBy(horizon))
            return done();
    }
    return true;
}

void VirtualClock::runUntilIdle(Duration limit) {
    // Unlike advance, this leaves the clock where the last timer put it.
    const Instant horizon = now_ + limit;
    while (fireNextDueBy(horizon)) {
    }
}

} // namespace wynfold::platform
