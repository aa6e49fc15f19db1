// What the restore pipeline needs of the app model, and all it knows of it: the picture of the
// desktop that the model refreshes, the setups a restore remembers into, the places where a run
// reports (progress, status, alert, activity log, usage events), and where a run publishes the
// review session through which it and the review sheet talk. The model's side is
// `ModelRestoreHost`; tests of the pipeline use that same adapter on a model of their own.
#pragma once

#include "Wynfold/MissionControl/DesktopCleanupHost.h"
#include "Wynfold/Recovery/AppReopenRecords.h"
#include "Wynfold/Recovery/ChromeProfileResolver.h"
#include "Wynfold/Recovery/ChromeWindowRequestRecords.h"
#include "Wynfold/Restore/RestoreReviewSession.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Engine/WindowSnapshot.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Setups/SavedAssignment.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Storage/PersistenceError.h"

#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stop_token>
#include <string>
#include <vector>

namespace wynfold {

class UsageAnalytics;

class RestoreHost : public DesktopCleanupHost {
public:
    // MARK: the picture of the desktop, as the last refresh left it

    virtual const std::vector<Display>& displays() const = 0;
    // Every window of the last refresh, in its order.
    virtual const std::vector<AppWindow>& windows() const = 0;
    // The windows on exactly one Desktop of a connected screen, in their order: the windows a
    // restore matches and moves.
    virtual std::vector<AppWindow> ordinaryWindows() const = 0;
    // Reads window access, screens and windows again.
    virtual void refresh() = 0;
    // Reads the screens and their Desktops again, without the windows.
    virtual void refreshDisplays() = 0;
    // The live window that is exactly the saved window, when it can be placed on its saved screen
    // now.
    virtual std::optional<AppWindow> restorableWindow(const SavedAssignment& assignment) const = 0;
    // Puts the window back on the snapshot's Desktop and screen at its position and size. Throws
    // the engine's `WynfoldError`s.
    virtual QCoro::Task<void> restore(WindowSnapshot snapshot, std::stop_token cancel) = 0;

    // MARK: settings and setups

    // The "Open closed apps" setting.
    virtual bool opensClosedApps() const = 0;
    virtual const SetupList& setups() const = 0;
    // False once setups.json could not be read at start-up: nothing may write it then.
    virtual bool setupsReadable() const = 0;
    // Writes the whole list to setups.json and, once that succeeded, makes it the model's list.
    virtual Result<void, PersistenceError> storeSetups(SetupList setups) = 0;

    // The app-reopen requests app recovery keeps from one call, and one restore, to the next.
    virtual AppReopenRecords& appReopenRecords() = 0;
    // The browser's profile-window request, kept the same way.
    virtual ChromeWindowRequestRecords& chromeWindowRequests() = 0;
    // Tells browser windows' profiles apart and opens the browser in one.
    virtual ChromeProfileResolver& chromeProfiles() = 0;

    // MARK: where a run reports

    // Changes fields of the running restore's progress in place; nothing while none is shown.
    virtual void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) = 0;
    // The one-line status of the app.
    virtual void setStatus(std::string status) = 0;
    // The main window's alert.
    virtual void showError(std::string sentence) = 0;
    // One more verified window move since the app started.
    virtual void countCompletedMove() = 0;
    virtual UsageAnalytics& analytics() = 0;

    // MARK: the review: the run opens a session, the sheet ends it

    // Shows the session's request in the review sheet in place of the one before; none takes
    // the review off the screen. A session taken away before it ended is cancelled.
    virtual void setRestoreReview(std::shared_ptr<RestoreReviewSession> session) = 0;
};

} // namespace wynfold
