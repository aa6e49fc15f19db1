#include "Wynfold/Model/RestoreState.h"

#include "Wynfold/Runtime/AssignAndNotify.h"

#include <utility>

namespace wynfold {

void RestoreState::setRestoreProgress(std::optional<RestoreProgress> value) {
    assignAndNotify(*this, restoreProgress_, std::move(value),
                    &RestoreState::restoreProgressChanged);
}

void RestoreState::setRestoreResult(std::optional<RestoreResult> value) {
    assignAndNotify(*this, restoreResult_, std::move(value), &RestoreState::restoreResultChanged);
}

void RestoreState::begin(RestoreProgress progress) {
    setRestoreProgress(std::move(progress));
}

void RestoreState::update(const std::function<void(RestoreProgress&)>& change) {
    if (!restoreProgress_)
        return;
    change(*restoreProgress_);
    Q_EMIT restoreProgressChanged();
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
    if (value == restoreReview_)
        return;
    const auto previous = std::exchange(restoreReview_, std::move(value));
    if (previous) {
        QObject::disconnect(previous.get(), nullptr, this, nullptr);
        previous->cancel();
    }
    // The sheet reads the session's end too: "Check again" waits for the next request.
    if (restoreReview_)
        connect(restoreReview_.get(), &RestoreReviewSession::ended, this,
                &RestoreState::restoreReviewChanged);
    Q_EMIT restoreReviewChanged();
}

} // namespace wynfold
