// What the restore pipeline needs of the app model, and all it knows of it: the setups a restore
// remembers into and the records it keeps from one restore to the next, the places where a run
// reports (progress, status, activity log, usage events, the desktop it read), and where a run
// publishes the review session through which it and the review sheet talk. The run reads the
// desktop itself (`DesktopReading`); it never asks the model for its picture, but hands the model
// its readings where the picture follows the restore. The model's side is `RestorerHost`; tests
// of the pipeline's steps use a host of their own that records what the run tells it.
#pragma once

#include "Wynfold/Engine/ChromeProfileResolver.h"
#include "Wynfold/MissionControl/DesktopCleanupHost.h"
#include "Wynfold/RestoreRun/RestoreReviewSession.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Recovery/AppReopenRecords.h"
#include "WynfoldCore/Recovery/ChromeWindowRequestRecords.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Storage/PersistenceError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

class RestoreHost;
class TraceSink;
class UsageAnalytics;

// What a write beside the run does once it is settled: `written` says whether setups.json holds
// the list now; `host` is the host that settles it and `trace` the running restore's, if any. A
// plain function, so that it holds nothing of the run that handed the write over, whenever it is
// settled.
using SetupWriteSettled = void (*)(bool written, RestoreHost& host, TraceSink& trace);

class RestoreHost : public DesktopCleanupHost {
public:
    // MARK: settings and setups

    // The "Open closed apps" setting.
    virtual bool opensClosedApps() const = 0;
    // The setups as the run's writes leave them: the model's list with the newest one handed
    // over by `storeSetupsBeside`, whether that write ended or not, so that the run changes
    // the list it wrote last without waiting for the disk.
    virtual const SetupList& setups() const = 0;
    // False once setups.json could not be read at start-up: nothing may write it then.
    virtual bool setupsReadable() const = 0;
    // Writes the whole list to setups.json and, once that succeeded, makes it the model's list.
    virtual Result<void, PersistenceError> storeSetups(SetupList setups) = 0;
    // The same write, made on a thread of its own beside the run's next steps, so that the
    // file's write and sync do not hold up the next window's move. While one is under way, and
    // for as long again after it, the next list waits in place of the one that waited before, so
    // a run that changes the list faster than the disk writes it never waits. Once a write ended,
    // on the main thread: the model takes the list over when it succeeded, and `finished` learns
    // whether the list, or a newer one that holds it, reached setups.json. The host settles every
    // write before its next plain write and at `settleSetupWrites`.
    virtual void storeSetupsBeside(SetupList setups, SetupWriteSettled finished) = 0;
    // Waits for the writes handed over by `storeSetupsBeside` and settles them. The run calls it
    // before a write of its own whose failure it must know at once, and on every way out of
    // the run, while the trace that `finished` counts in is still there.
    virtual void settleSetupWrites() = 0;
    // Why the latest settled write of setups.json failed; none once one succeeded. What the run
    // tells of writes that failed beside it says this.
    virtual std::optional<PersistenceError> latestSetupWriteFailure() const = 0;

    // The app-reopen requests app recovery keeps from one call, and one restore, to the next.
    virtual AppReopenRecords& appReopenRecords() = 0;
    // The browser's profile-window request, kept the same way.
    virtual ChromeWindowRequestRecords& chromeWindowRequests() = 0;
    // Tells browser windows' profiles apart and opens the browser in one.
    virtual ChromeProfileResolver& chromeProfiles() = 0;

    // Asks the system whether window access is still granted. Its loss stops the running
    // restore and takes its review away, as it does at every reading of the desktop.
    virtual void checkWindowAccess() = 0;

    // MARK: where a run reports

    // The run read the screens and windows again at a step after which the app shows what it
    // read, so that the window list and the setup cards follow the restore. Nothing by default.
    virtual void showDesktop(const std::vector<Display>& /*displays*/,
                             const std::vector<AppWindow>& /*windows*/) {}
    // The run read the screens again before it takes up a window, and the app shows them in its
    // picture; its windows stay as the run last showed them. Nothing by default.
    virtual void showScreens(const std::vector<Display>& /*displays*/) {}
    // Changes fields of the running restore's progress in place; nothing while none is shown.
    virtual void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) = 0;
    // The one-line status of the app.
    virtual void setStatus(std::string status) = 0;
    // One more verified window move since the app started.
    virtual void countCompletedMove() = 0;
    virtual UsageAnalytics& analytics() = 0;

    // MARK: the review: the run opens a session, the sheet ends it

    // Shows the session's request in the review sheet in place of the one before; none takes
    // the review off the screen. A session taken away before it ended is cancelled.
    virtual void setRestoreReview(std::shared_ptr<RestoreReviewSession> session) = 0;
};

} // namespace wynfold
