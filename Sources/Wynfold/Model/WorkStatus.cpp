#include "Wynfold/Model/WorkStatus.h"

#include "Wynfold/Runtime/AssignAndNotify.h"
#include "WynfoldCore/Activity/ActivityLog.h"

#include <utility>

namespace wynfold {

WorkStatus::WorkStatus(platform::MonotonicClock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock) {}

void WorkStatus::setIsBusy(bool value) {
    assignAndNotify(*this, isBusy_, value, &WorkStatus::isBusyChanged);
    if (value)
        Q_EMIT workStarted();
}

void WorkStatus::setLastStatus(std::string value) {
    assignAndNotify(*this, lastStatus_, std::move(value), &WorkStatus::lastStatusChanged);
}

void WorkStatus::setLastError(std::optional<std::string> value) {
    assignAndNotify(*this, lastError_, std::move(value), &WorkStatus::lastErrorChanged);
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
