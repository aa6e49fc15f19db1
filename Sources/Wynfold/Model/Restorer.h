// The one way to restore a saved setup: the checks before a restore may start, the start with its
// progress, overlay and usage event, the run in the shared operation slot, and the closing steps
// that publish the result however the run ended. It writes the status and the restore state, asks
// its `RestorerHost` for the rest, and keeps the recovery records and the last run's trace.
#pragma once

#include "Platform/Time/Instant.h"
#include "Wynfold/Model/RestoreOrigin.h"
#include "Wynfold/Model/RestoreRefusal.h"
#include "Wynfold/Restore/ReviewOptions.h"
#include "Wynfold/RestoreRun/RestoreTrace.h"
#include "Wynfold/Runtime/TaskSlot.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Recovery/AppReopenRecords.h"
#include "WynfoldCore/Recovery/ChromeWindowRequestRecords.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>

namespace wynfold {

namespace platform {
class MonotonicClock;
}

class DesktopPicture;
class Preferences;
class RestoreState;
class RestorerHost;
class UsageAnalytics;
class WindowEngine;
class WorkStatus;

class Restorer {
public:
    struct Services {
        WindowEngine& engine;
        platform::MonotonicClock& clock;
        UsageAnalytics& analytics;
        // The running restore, test move or undo: one at a time.
        TaskSlot& operation;
        const Preferences& preferences;
        // Read as the last reading of the desktop left it.
        const DesktopPicture& picture;
        WorkStatus& status;
        RestoreState& state;
        RestorerHost& host;
    };
    explicit Restorer(Services services);

    // Restores a saved setup unless something runs, the setup editor is open or the guide is in
    // the way (`RestoreOrigin::onboarding`: the guide's own test restore of its saved setup). A
    // setup that is gone, missing window access, Desktop movement or a screen refuse it, window
    // access by opening its help. The refusal is the answer; the user's own restore also shows
    // its sentence in the alert, the guide shows it on its page.
    // `ReviewOptions::everyWindow` puts every match through the review. The result, status,
    // activity entry and report follow when the run ends, however it ends.
    std::optional<RestoreRefusal> restoreSetup(const SavedSetup& setup, ReviewOptions review,
                                               RestoreOrigin origin);
    // "Stop restore": the running restore ends at its next check and is recorded as stopped.
    void stopRestore();
    // A restore may start from the Home page: nothing runs, window access and Desktop movement
    // are there, the overview shows a screen, and no editor, review or guide is in the way.
    bool canRestoreFromHome() const;
    // Restores the stored setup with this id as it stands now, not as a view last drew it; a
    // setup that is gone is refused as `restoreSetup` refuses it. Home, the tray and the setup
    // cards all restore through here, so a request for a gone setup gets one answer everywhere.
    void restoreStoredSetup(const UUID& setupID, ReviewOptions review = ReviewOptions::whenUnclear);

    // The finished trace of the last restore; read by tests and benchmarks only.
    const RestoreTrace& lastRestoreTrace() const { return lastRestoreTrace_; }
    // The app-reopen requests of app recovery, kept for the life of the process.
    AppReopenRecords& appReopenRecords() { return appReopenRecords_; }
    // The browser's profile-window request of app recovery, kept for the life of the process.
    ChromeWindowRequestRecords& chromeWindowRequests() { return chromeWindowRequests_; }

private:
    // The checks before a restore may start: a request that is ignored, or refused with its
    // sentence or the window-access help. Reads the desktop again on the way.
    std::optional<RestoreRefusal> refusal(const SavedSetup& setup, RestoreOrigin origin);
    QCoro::Task<void> runRestore(SavedSetup setup, ReviewOptions review, RestoreOrigin origin,
                                 platform::Instant started, std::stop_token token);
    // The current setup when a window was placed, every saved window's closing line, the
    // result and the status.
    void publishRestoreResult(const SavedSetup& setup, RestoreResult& result);
    // The end of every restore, however it ended: the usage event, the guide's test restore
    // (handed the run's `error`), and no longer busy.
    void finishRestore(const RestoreResult& result, const std::optional<std::string>& error,
                       RestoreOrigin origin, platform::Instant started);

    Services services_;
    RestoreTrace lastRestoreTrace_ = RestoreTrace::idle();
    AppReopenRecords appReopenRecords_;
    ChromeWindowRequestRecords chromeWindowRequests_;
};

} // namespace wynfold
