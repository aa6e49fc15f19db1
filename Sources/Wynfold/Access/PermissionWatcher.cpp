#include "Wynfold/Access/PermissionWatcher.h"

namespace wynfold {

PermissionWatcher::PermissionWatcher(platform::MonotonicClock& clock, std::function<bool()> check)
    : clock_(clock)
    , check_(std::move(check)) {}

void PermissionWatcher::start() {
    stop();
    checksMade_ = 0;
    runCheck();
}

void PermissionWatcher::stop() {
    if (timer_ != 0)
        clock_.cancelTimer(timer_);
    timer_ = 0;
    // A check that is running right now may start a new watch; the old one must not go on.
    ++generation_;
}

void PermissionWatcher::runCheck() {
    timer_ = 0;
    const int generation = generation_;
    ++checksMade_;
    const bool granted = check_();
    // The check may have stopped or restarted the watch (a refresh that asks again).
    if (generation != generation_ || granted || checksMade_ >= checkLimit)
        return;
    timer_ = clock_.schedule(clock_.now() + platform::seconds(1), [this] { runCheck(); });
}

} // namespace wynfold
