// Sleeping on the app's clock inside a coroutine. A sleep ends at its deadline, or at once when
// its token is cancelled, and then throws CancellationError; it never blocks the main thread.
// A sleep given a `SleeperSet` is in it while it sleeps, so that it can be woken early.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Runtime/Cancellation.h"

#include <coroutine>
#include <optional>
#include <set>
#include <stop_token>

namespace wynfold {

class SleepAwaiter;
using SleeperSet = std::set<SleepAwaiter*>;

class SleepAwaiter {
public:
    SleepAwaiter(platform::MonotonicClock& clock, platform::Instant deadline, std::stop_token token,
                 SleeperSet* wakeable = nullptr)
        : clock_(clock)
        , deadline_(deadline)
        , token_(std::move(token))
        , wakeable_(wakeable) {}
    // The compiler may move the awaiter into the coroutine frame before it suspends; once
    // suspended it stays where it is, since the clock and the stop callback point at it.
    SleepAwaiter(SleepAwaiter&& other) noexcept
        : clock_(other.clock_)
        , deadline_(other.deadline_)
        , token_(std::move(other.token_))
        , wakeable_(other.wakeable_) {}
    SleepAwaiter(const SleepAwaiter&) = delete;
    SleepAwaiter& operator=(const SleepAwaiter&) = delete;
    ~SleepAwaiter();

    bool await_ready() const noexcept {
        return token_.stop_requested() || clock_.now() >= deadline_;
    }
    void await_suspend(std::coroutine_handle<> handle);
    void await_resume();
    // Ends the sleep at the clock's next turn rather than at its deadline.
    void wakeSoon();

private:
    // Runs inside request_stop(); it only reschedules the wake-up so that the sleeper resumes
    // from the clock, never from inside the canceller's call.
    struct StopHandler {
        SleepAwaiter* sleeper;
        void operator()() const noexcept;
    };

    void wake();

    platform::MonotonicClock& clock_;
    platform::Instant deadline_;
    std::stop_token token_;
    std::coroutine_handle<> handle_;
    platform::MonotonicClock::TimerID timer_ = 0;
    bool waiting_ = false;
    std::optional<std::stop_callback<StopHandler>> onStop_;
    SleeperSet* wakeable_;
};

// co_await sleep(clock, seconds(0.025), token);
inline SleepAwaiter sleep(platform::MonotonicClock& clock, platform::Duration duration,
                          std::stop_token token, SleeperSet* wakeable = nullptr) {
    return SleepAwaiter(clock, clock.now() + duration, std::move(token), wakeable);
}

} // namespace wynfold
