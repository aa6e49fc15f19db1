// What the app is doing and has done, as the status line, the alerts and the Activity page
// show it: whether a restore, test move or undo runs, the last status sentence, the error the
// main window's alert shows, and the activity log.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Activity/ActivityEntry.h"

#include <QObject>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

class WorkStatus final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(std::string lastStatus READ lastStatus NOTIFY lastStatusChanged)
    Q_PROPERTY(std::optional<std::string> lastError READ lastError NOTIFY lastErrorChanged)
    Q_PROPERTY(std::vector<wynfold::ActivityEntry> activity READ activity NOTIFY activityChanged)

public:
    // Entries are dated by `clock`.
    explicit WorkStatus(platform::MonotonicClock& clock, QObject* parent = nullptr);

    bool isBusy() const { return isBusy_.value(); }
    // A restore, test move or undo starts: the app is busy, and `workStarted` fires, also when
    // it was busy already. The model restarts the setup's change tracking on it.
    void beginWork();
    // The restore, test move or undo ended, however it ended.
    void endWork();

    const std::string& lastStatus() const { return lastStatus_.value(); }
    // The status line says `sentence`.
    void say(std::string sentence);
    // What the main window's alert shows; absent while it shows none.
    const std::optional<std::string>& lastError() const { return lastError_.value(); }
    // The alert shows `sentence`.
    void alert(std::string sentence);
    // The alert is closed, or what it said is no longer news.
    void dismissAlert();
    // Newest first, at most 100 entries; changed only through `add`.
    const std::vector<ActivityEntry>& activity() const { return activity_.value(); }
    // A new entry in front of the log, dated now; `succeeded` is absent for a notice that is
    // neither.
    void add(std::string title, std::string detail, std::optional<bool> succeeded,
             std::optional<RestoreResult> restoreResult = std::nullopt);

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void isBusyChanged();
    void lastStatusChanged();
    void lastErrorChanged();
    void activityChanged();
    // Every `beginWork`, also one that finds the app already busy.
    void workStarted();

private:
    platform::MonotonicClock& clock_;
    Observed<bool> isBusy_{*this, &WorkStatus::isBusyChanged};
    Observed<std::string> lastStatus_{*this, &WorkStatus::lastStatusChanged, "Ready."};
    Observed<std::optional<std::string>> lastError_{*this, &WorkStatus::lastErrorChanged};
    Observed<std::vector<ActivityEntry>> activity_{*this, &WorkStatus::activityChanged};
};

} // namespace wynfold
