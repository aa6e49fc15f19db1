#include "Wynfold/Runtime/Sleep.h"

namespace wynfold {

SleepAwaiter::~SleepAwaiter() {
    if (waiting_)
        clock_.cancelTimer(timer_);
}

void SleepAwaiter::await_suspend(std::coroutine_handle<> handle) {
    handle_ = handle;
    waiting_ = true;
    timer_ = clock_.schedule(deadline_, [this] { wake(); });
    onStop_.emplace(token_, StopHandler{this});
}

void SleepAwaiter::StopHandler::operator()() const noexcept {
    auto& clock = sleeper->clock_;
    clock.cancelTimer(sleeper->timer_);
    sleeper->timer_ = clock.schedule(clock.now(), [s = sleeper] { s->wake(); });
}

void SleepAwaiter::wake() {
    waiting_ = false;
    onStop_.reset();
    handle_.resume();
}

void SleepAwaiter::await_resume() {
    onStop_.reset();
    checkCancellation(token_);
}

} // namespace wynfold
