#include "Wynfold/Model/WorkStatus.h"

#include "Wynfold/Runtime/AssignAndNotify.h"
#include "WynfoldCore/Activity/ActivityLog.h"

#include <utility>

namespace wynfold {

WorkStatus::WorkStatus(platform::MonotonicClock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock) {}

void WorkStatus::beginWork() {
    assignAndNotify(*this, isBusy_, true, &WorkStatus::isBusyChanged);
    Q_EMIT workStarted();
}

void WorkStatus::endWork() {
    assignAndNotify(*this, isBusy_, false, &WorkStatus::isBusyChanged);
}

void WorkStatus::say(std::string sentence) {
    assignAndNotify(*this, lastStatus_, std::move(sentence), &WorkStatus::lastStatusChanged);
}

void WorkStatus::alert(std::string sentence) {
    assignAndNotify(*this, lastError_, std::optional(std::move(sentence)),
                    &WorkStatus::lastErrorChanged);
}

void WorkStatus::dismissAlert() {
    assignAndNotify(*this, lastError_, std::optional<std::string>(), &WorkStatus::lastErrorChanged);
}

void WorkStatus::add(std::string title, std::string detail, std::optional<bool> succeeded,
                     std::optional<RestoreResult> restoreResult) {
    ActivityLog::insert(activity_, ActivityEntry{.id = UUID::random(),
                                                 .time = clock_.date(),
                                                 .title = std::move(title),
                                                 .detail = std::move(detail),
                                                 .succeeded = succeeded,
                                                 .restoreResult = std::move(restoreResult)});
    Q_EMIT activityChanged();
}

} // namespace wynfold
