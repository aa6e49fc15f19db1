/*
 * Holds a restore's progress, result and open review for the views, each replaced through one
 * private setter. The review's setter also moves the signal connection from the old session to the
 * new one and cancels the old.
 */
#include "Wynfold/Model/RestoreState.h"

#include <utility>

namespace wynfold {

void RestoreState::setRestoreProgress(std::optional<RestoreProgress> value) {
    restoreProgress_.setValue(std::move(value));
}

void RestoreState::setRestoreResult(std::optional<RestoreResult> value) {
    restoreResult_.setValue(std::move(value));
}

void RestoreState::begin(RestoreProgress progress) {
    setRestoreProgress(std::move(progress));
}

void RestoreState::update(const std::function<void(RestoreProgress&)>& change) {
    // The change is made on a copy, so the setter can still compare it with the old value.
    auto progress = restoreProgress();
    if (!progress)
        return;
    change(*progress);
    setRestoreProgress(std::move(progress));
}

void RestoreState::end() {
    setRestoreProgress(std::nullopt);
}

void RestoreState::publish(RestoreResult result) {
    setRestoreResult(std::move(result));
}

void RestoreState::dismissResult() {
    setRestoreResult(std::nullopt);
}

void RestoreState::openReview(std::shared_ptr<RestoreReviewSession> session) {
    setRestoreReview(std::move(session));
}

void RestoreState::closeReview() {
    setRestoreReview(nullptr);
}

void RestoreState::setRestoreReview(std::shared_ptr<RestoreReviewSession> value) {
    // This shared pointer keeps the old session alive until the cancel at the end.
    const auto previous = restoreReview();
    // Showing the open session again must not cancel it.
    if (value == previous)
        return;
    // Disconnected before the cancel, so the old session's end is not signalled as a change of the
    // new review.
    if (previous)
        QObject::disconnect(previous.get(), nullptr, this, nullptr);
    // The sheet reads the session's end too: "Check again" waits for the next request.
    if (value)
        connect(value.get(), &RestoreReviewSession::ended, this,
                &RestoreState::restoreReviewChanged);
    // Stored before the old session is cancelled, so whatever the cancel sets off already finds
    // the new review.
    restoreReview_.setValue(std::move(value));
    if (previous)
        previous->cancel();
}

} // namespace wynfold
