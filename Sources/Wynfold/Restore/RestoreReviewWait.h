// How a restore waits for its review session: suspended until the session ends or the restore
// stops, it takes the outcome on the review's beat, the first multiple of `beat` after the
// session ended counted from the start of the wait. The run so reads the sheet's word at the
// same instants as a look every `beat` would, while no timer fires as long as the user decides.
// A stop ends the wait at the clock's next turn with CancellationError.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/RestoreRun/RestoreReviewSession.h"

#include <QMetaObject>
#include <coroutine>
#include <memory>
#include <optional>
#include <stop_token>

namespace wynfold {

class RestoreReviewWait {
public:
    RestoreReviewWait(std::shared_ptr<RestoreReviewSession> session,
                      platform::MonotonicClock& clock, platform::Duration beat,
                      std::stop_token token);
    // The compiler may move the awaiter into the coroutine frame before it suspends; once
    // suspended it stays where it is, since the clock, the session and the stop callback point
    // at it.
    RestoreReviewWait(RestoreReviewWait&& other) noexcept;
    RestoreReviewWait(const RestoreReviewWait&) = delete;
    RestoreReviewWait& operator=(const RestoreReviewWait&) = delete;
    ~RestoreReviewWait();

    bool await_ready() const noexcept {
        return token_.stop_requested() || session_->outcome().has_value();
    }
    void await_suspend(std::coroutine_handle<> handle);
    RestoreReviewOutcome await_resume();

private:
    // Runs inside request_stop(); it only schedules the wake-up, so that the waiter resumes from
    // the clock, never from inside the canceller's call.
    struct StopHandler {
        RestoreReviewWait* wait;
        void operator()() const noexcept;
    };

    // The first beat after now.
    platform::Instant nextBeat() const;
    // Resumes the waiter at `deadline`, or at an earlier wake-up already scheduled.
    void wakeBy(platform::Instant deadline);
    void wake();
    void stopListening();

    std::shared_ptr<RestoreReviewSession> session_;
    platform::MonotonicClock& clock_;
    platform::Duration beat_;
    platform::Instant start_;
    std::stop_token token_;
    std::coroutine_handle<> handle_;
    std::optional<platform::MonotonicClock::TimerID> timer_;
    platform::Instant deadline_;
    QMetaObject::Connection onEnded_;
    std::optional<std::stop_callback<StopHandler>> onStop_;
};

// co_await awaitReviewOutcome(session, clock, seconds(0.1), token);
inline RestoreReviewWait awaitReviewOutcome(std::shared_ptr<RestoreReviewSession> session,
                                            platform::MonotonicClock& clock,
                                            platform::Duration beat, std::stop_token token) {
    return RestoreReviewWait(std::move(session), clock, beat, std::move(token));
}

} // namespace wynfold
