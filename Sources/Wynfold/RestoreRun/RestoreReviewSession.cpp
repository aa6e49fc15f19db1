/*
 * Funnels the three ways a review can end into one stored outcome, behind a single check that lets
 * the first caller win.
 */
#include "Wynfold/RestoreRun/RestoreReviewSession.h"

namespace wynfold {

bool RestoreReviewSession::answer(RestoreChoices choices) {
    return end({.kind = RestoreReviewOutcome::Kind::answered, .choices = std::move(choices)});
}

bool RestoreReviewSession::checkAgain(RestoreChoices choices) {
    return end({.kind = RestoreReviewOutcome::Kind::checkAgain, .choices = std::move(choices)});
}

bool RestoreReviewSession::cancel() {
    return end({.kind = RestoreReviewOutcome::Kind::cancelled});
}

bool RestoreReviewSession::end(RestoreReviewOutcome outcome) {
    if (outcome_)
        return false;
    // Stored before the signal, so a slot that `ended` runs directly already finds the outcome.
    outcome_ = std::move(outcome);
    Q_EMIT ended();
    return true;
}

} // namespace wynfold
