// The restore as the views see it: the running restore's progress, the review it waits on,
// and the result of the last one. The restorer and the restore pipeline's host write it through
// its operations; the views dismiss the result and close the review.
#pragma once

#include "Wynfold/RestoreRun/RestoreReviewSession.h"
#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Results/RestoreResult.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace wynfold {

class RestoreState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<wynfold::RestoreProgress> restoreProgress READ restoreProgress NOTIFY
                   restoreProgressChanged)
    Q_PROPERTY(std::optional<wynfold::RestoreResult> restoreResult READ restoreResult NOTIFY
                   restoreResultChanged)
    Q_PROPERTY(std::shared_ptr<wynfold::RestoreReviewSession> restoreReview READ restoreReview
                   NOTIFY restoreReviewChanged)

public:
    using QObject::QObject;

    // The running restore's progress; absent while none runs.
    const std::optional<RestoreProgress>& restoreProgress() const {
        return restoreProgress_.value();
    }
    // A restore starts with `progress`.
    void begin(RestoreProgress progress);
    // Changes fields of the running restore's progress in place; does nothing (and creates
    // nothing) while no restore runs. `restoreProgressChanged` fires for every change.
    void update(const std::function<void(RestoreProgress&)>& change);
    // The running restore ended, or never got going: no progress.
    void end();

    // The result of the last restore, until the user dismisses it, the next restore starts or
    // a setup update is saved or undone. Nothing the windows do takes it away: what the restore
    // left undone stays in front of the user until they act on it.
    const std::optional<RestoreResult>& restoreResult() const { return restoreResult_.value(); }
    void publish(RestoreResult result);
    void dismissResult();

    // The restore's open review: the sheet shows its request and ends it. A session taken away
    // before it ended is cancelled, so the restore that awaits it stops; `restoreReviewChanged`
    // also fires when the open session ends.
    const std::shared_ptr<RestoreReviewSession>& restoreReview() const {
        return restoreReview_.value();
    }
    // Shows `session` in place of the one open before, which is cancelled unless it ended.
    void openReview(std::shared_ptr<RestoreReviewSession> session);
    // No review is open any more; one that had not ended is cancelled.
    void closeReview();

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void restoreProgressChanged();
    void restoreResultChanged();
    void restoreReviewChanged();

private:
    void setRestoreProgress(std::optional<RestoreProgress> value);
    void setRestoreResult(std::optional<RestoreResult> value);
    void setRestoreReview(std::shared_ptr<RestoreReviewSession> value);

    Observed<std::optional<RestoreProgress>> restoreProgress_{
        *this, &RestoreState::restoreProgressChanged};
    Observed<std::optional<RestoreResult>> restoreResult_{*this,
                                                          &RestoreState::restoreResultChanged};
    Observed<std::shared_ptr<RestoreReviewSession>> restoreReview_{
        *this, &RestoreState::restoreReviewChanged};
};

} // namespace wynfold
