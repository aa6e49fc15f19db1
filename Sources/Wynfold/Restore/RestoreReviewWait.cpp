/*
 * Parks a coroutine until its review session ends or its stop token fires, and resumes it from a
 * clock timer in both cases. The two signals meet in `wakeBy`, which holds at most one timer, at
 * the earliest deadline asked for. Resuming and destruction both drop the listeners.
 */
#include "Wynfold/Restore/RestoreReviewWait.h"

#include "Wynfold/Runtime/Cancellation.h"

namespace wynfold {

RestoreReviewWait::RestoreReviewWait(std::shared_ptr<RestoreReviewSession> session,
                                     platform::MonotonicClock& clock, platform::Duration beat,
                                     std::stop_token token)
    : session_(std::move(session))
    , clock_(clock)
    , beat_(beat)
    , start_(clock.now())
    , token_(std::move(token)) {}

RestoreReviewWait::RestoreReviewWait(RestoreReviewWait&& other) noexcept
    : session_(std::move(other.session_))
    , clock_(other.clock_)
    , beat_(other.beat_)
    , start_(other.start_)
    , token_(std::move(other.token_)) {}

RestoreReviewWait::~RestoreReviewWait() {
    if (timer_)
        clock_.cancelTimer(*timer_);
    stopListening();
}

void RestoreReviewWait::await_suspend(std::coroutine_handle<> handle) {
    handle_ = handle;
    onEnded_ = QObject::connect(session_.get(), &RestoreReviewSession::ended, session_.get(),
                                [this] { wakeBy(nextBeat()); });
    // Comes last: if a stop was already requested, the handler runs right here and needs the other
    // members set.
    onStop_.emplace(token_, StopHandler{this});
}

void RestoreReviewWait::StopHandler::operator()() const noexcept {
    wait->wakeBy(wait->clock_.now());
}

platform::Instant RestoreReviewWait::nextBeat() const {
    const auto beats = (clock_.now() - start_) / beat_;
    // With a 0.1 s beat, an end at 0.25 s gives 2 whole beats and a wake-up at 0.3 s.
    return start_ + (beats + 1) * beat_;
}

void RestoreReviewWait::wakeBy(platform::Instant deadline) {
    if (timer_) {
        if (deadline_ <= deadline)
            return;
        clock_.cancelTimer(*timer_);
    }
    deadline_ = deadline;
    timer_ = clock_.schedule(deadline, [this] {
        // Cleared before resuming, so the destructor won't cancel a timer that has already fired.
        timer_.reset();
        wake();
    });
}

void RestoreReviewWait::wake() {
    stopListening();
    handle_.resume();
}

void RestoreReviewWait::stopListening() {
    QObject::disconnect(onEnded_);
    onStop_.reset();
}

RestoreReviewOutcome RestoreReviewWait::await_resume() {
    stopListening();
    // A stop wins even if an outcome has arrived.
    checkCancellation(token_);
    return *session_->outcome();
}

} // namespace wynfold
