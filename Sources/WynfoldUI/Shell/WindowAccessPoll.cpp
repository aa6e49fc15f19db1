#include "WynfoldUI/Shell/WindowAccessPoll.h"

namespace wynfold::ui {
namespace {

const platform::Duration pollInterval = platform::seconds(2);

} // namespace

WindowAccessPoll::WindowAccessPoll(platform::MonotonicClock& clock, std::function<void()> check)
    : clock_(clock)
    , check_(std::move(check)) {}

WindowAccessPoll::~WindowAccessPoll() {
    setSceneActive(false);
}

void WindowAccessPoll::setSceneActive(bool active) {
    if (active == isRunning())
        return;
    if (!active) {
        clock_.cancelTimer(*timer_);
        timer_.reset();
        return;
    }
    scheduleNext();
    check_();
}

void WindowAccessPoll::scheduleNext() {
    timer_ = clock_.schedule(clock_.now() + pollInterval, [this] {
        // The next check is on its way before this one runs: a check that ends the scene (it
        // may close the review) stops the poll through `setSceneActive`.
        scheduleNext();
        check_();
    });
}

} // namespace wynfold::ui
