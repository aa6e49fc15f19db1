/*
 * Suspends a coroutine on a clock timer and resumes it from that timer alone; a stop request or
 * `wakeSoon` only moves the timer to now.
 */
#include "Wynfold/Runtime/Sleep.h"

namespace wynfold {

SleepAwaiter::~SleepAwaiter() {
    if (waiting_)
        clock_.cancelTimer(timer_);
    if (wakeable_)
        wakeable_->erase(this);
}

void SleepAwaiter::await_suspend(std::coroutine_handle<> handle) {
    handle_ = handle;
    waiting_ = true;
    timer_ = clock_.schedule(deadline_, [this] { wake(); });
    // Comes after the timer is set: with a token already stopped, the handler runs inside this
    // call and replaces that timer.
    onStop_.emplace(token_, StopHandler{this});
    if (wakeable_)
        wakeable_->insert(this);
}

void SleepAwaiter::StopHandler::operator()() const noexcept {
    sleeper->wakeSoon();
}

void SleepAwaiter::wakeSoon() {
    if (!waiting_)
        return;
    clock_.cancelTimer(timer_);
    timer_ = clock_.schedule(clock_.now(), [this] { wake(); });
}

void SleepAwaiter::wake() {
    if (wakeable_)
        wakeable_->erase(this);
    // Everything is unhooked before the resume, which may destroy this awaiter.
    waiting_ = false;
    onStop_.reset();
    handle_.resume();
}

void SleepAwaiter::await_resume() {
    onStop_.reset();
    checkCancellation(token_);
}

} // namespace wynfold
