/*
 * Holds the busy flag, status line, alert and activity log as observed values, each replaced as a
 * whole.
 */
#include "Wynfold/Model/WorkStatus.h"

#include "WynfoldCore/Activity/ActivityLog.h"

#include <utility>

namespace wynfold {

WorkStatus::WorkStatus(platform::MonotonicClock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock) {}

// The flag is set before the signal, so listeners of `workStarted` already find the app busy.
void WorkStatus::beginWork() {
    isBusy_.setValue(true);
    Q_EMIT workStarted();
}

// The flag does not count: after two `beginWork` calls, one `endWork` already leaves the app idle.
void WorkStatus::endWork() {
    isBusy_.setValue(false);
}

void WorkStatus::say(std::string sentence) {
    lastStatus_.setValue(std::move(sentence));
}

void WorkStatus::alert(std::string sentence) {
    lastError_.setValue(std::move(sentence));
}

void WorkStatus::dismissAlert() {
    lastError_.setValue(std::nullopt);
}

void WorkStatus::add(std::string title, std::string detail, std::optional<bool> succeeded,
                     std::optional<RestoreResult> restoreResult) {
    // The entry goes into a copy, so the stored log is still the old one when `setValue` gets the
    // new list to compare.
    auto activity = activity_.value();
    ActivityLog::insert(activity, ActivityEntry{.id = UUID::random(),
                                                .time = clock_.date(),
                                                .title = std::move(title),
                                                .detail = std::move(detail),
                                                .succeeded = succeeded,
                                                .restoreResult = std::move(restoreResult)});
    activity_.setValue(std::move(activity));
}

} // namespace wynfold
