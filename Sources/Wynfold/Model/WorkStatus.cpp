#include "Wynfold/Model/WorkStatus.h"

#include "Wynfold/Runtime/AssignAndNotify.h"
#include "WynfoldCore/Activity/ActivityLog.h"

#include <utility>

namespace wynfold {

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

void WorkStatus::record(ActivityEntry entry) {
    ActivityLog::insert(activity_, std::move(entry));
    Q_EMIT activityChanged();
}

} // namespace wynfold
