// Follows a request for window access: checks once at once, then every second, at most 180
// times, until a check reports the grant. It waits on the clock's timer rather than in a
// coroutine, so stopping it (or destroying it) leaves nothing behind, not even a pending sleep.
#pragma once

#include "Platform/Time/MonotonicClock.h"

#include <functional>

namespace wynfold {

class PermissionWatcher {
public:
    static constexpr int checkLimit = 180;

    // `check` looks at the access once and answers whether it is granted (the watch then ends).
    PermissionWatcher(platform::MonotonicClock& clock, std::function<bool()> check);
    PermissionWatcher(const PermissionWatcher&) = delete;
    PermissionWatcher& operator=(const PermissionWatcher&) = delete;
    ~PermissionWatcher() { stop(); }

    // Ends a watch that runs and starts a new count of checks, the first one now.
    void start();
    // Ends the watch at once; its next check is forgotten.
    void stop();
    bool isRunning() const { return timer_ != 0; }
    // Checks made by the current (or last) watch.
    int checksMade() const { return checksMade_; }

private:
    void runCheck();

    platform::MonotonicClock& clock_;
    std::function<bool()> check_;
    platform::MonotonicClock::TimerID timer_ = 0;
    int checksMade_ = 0;
    int generation_ = 0;
};

} // namespace wynfold
