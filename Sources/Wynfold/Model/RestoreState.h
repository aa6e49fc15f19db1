// The restore as the views see it: the running restore's progress, the review it waits on,
// and the result of the last one. The model's restore hand-off writes it.
#pragma once

#include "Wynfold/RestoreRun/RestoreReviewSession.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Results/RestoreResult.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace wynfold {

class RestoreState final : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<wynfold::RestoreProgress> restoreProgress READ restoreProgress WRITE
                   setRestoreProgress NOTIFY restoreProgressChanged)
    Q_PROPERTY(std::optional<wynfold::RestoreResult> restoreResult READ restoreResult WRITE
                   setRestoreResult NOTIFY restoreResultChanged)
    Q_PROPERTY(std::shared_ptr<wynfold::RestoreReviewSession> restoreReview READ restoreReview WRITE
                   setRestoreReview NOTIFY restoreReviewChanged)

public:
    using QObject::QObject;

    // `restoreProgressChanged` also fires for every in-place change through
    // `updateRestoreProgress`.
    const std::optional<RestoreProgress>& restoreProgress() const { return restoreProgress_; }
    void setRestoreProgress(std::optional<RestoreProgress> value);
    // Changes fields of the running restore's progress in place; does nothing (and creates
    // nothing) while no restore runs.
    void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change);
    const std::optional<RestoreResult>& restoreResult() const { return restoreResult_; }
    void setRestoreResult(std::optional<RestoreResult> value);
    // The restore's open review: the sheet shows its request and ends it. A session taken away
    // before it ended is cancelled, so the restore that awaits it stops; `restoreReviewChanged`
    // also fires when the open session ends.
    const std::shared_ptr<RestoreReviewSession>& restoreReview() const { return restoreReview_; }
    void setRestoreReview(std::shared_ptr<RestoreReviewSession> value);

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void restoreProgressChanged();
    void restoreResultChanged();
    void restoreReviewChanged();

private:
    std::optional<RestoreProgress> restoreProgress_;
    std::optional<RestoreResult> restoreResult_;
    std::shared_ptr<RestoreReviewSession> restoreReview_;
};

} // namespace wynfold
