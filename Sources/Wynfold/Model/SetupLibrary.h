// The saved setups and what is done with them: the list as the store holds it, the current
// setup and whether the live windows still look like it, saving, removing, renaming and updating
// a setup (with the one undo of the last update), its app-opening choice, and the setup editor
// and the name a new setup is saved under. Every change of the list is written to the store
// first and taken over only after that worked; after a store that could not be read at start-up,
// nothing is written for the rest of the run. The views read it and write only the editor and
// the name.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Model/SetupLibraryHost.h"
#include "Wynfold/Model/SetupStore.h"
#include "Wynfold/Runtime/Observed.h"
#include "WynfoldCore/Comparison/SetupChangeTracker.h"
#include "WynfoldCore/Comparison/SetupUpdatePreview.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupCapture.h"
#include "WynfoldCore/Setups/SetupEditorRequest.h"
#include "WynfoldCore/Setups/SetupList.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/UserDefaults.h"
#include "WynfoldCore/Text/LocalizedStandardOrder.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <future>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace wynfold {

class WorkStatus;

class SetupLibrary final : public QObject {
    Q_OBJECT
    Q_PROPERTY(wynfold::SetupList setups READ setups NOTIFY setupsChanged)
    Q_PROPERTY(std::optional<wynfold::UUID> currentSetupID READ currentSetupID NOTIFY
                   currentSetupIDChanged)
    Q_PROPERTY(wynfold::SetupChangeTracker setupChangeTracker READ setupChangeTracker NOTIFY
                   setupChangeTrackerChanged)
    Q_PROPERTY(std::optional<wynfold::SavedSetup> previousSetupComposition READ
                   previousSetupComposition NOTIFY previousSetupCompositionChanged)
    Q_PROPERTY(
        std::optional<std::string> menuBarNotice READ menuBarNotice NOTIFY menuBarNoticeChanged)
    Q_PROPERTY(std::optional<wynfold::SetupEditorRequest> setupEditor READ setupEditor NOTIFY
                   setupEditorChanged)
    Q_PROPERTY(std::optional<wynfold::SetupCapture> setupUpdateCapture READ setupUpdateCapture
                   NOTIFY setupUpdateCaptureChanged)
    Q_PROPERTY(std::optional<wynfold::SetupUpdatePreview> setupUpdatePreview READ setupUpdatePreview
                   NOTIFY setupUpdatePreviewChanged)
    Q_PROPERTY(std::optional<std::string> setupUpdateError READ setupUpdateError NOTIFY
                   setupUpdateErrorChanged)
    Q_PROPERTY(std::string setupName READ setupName WRITE setSetupName NOTIFY setupNameChanged)
    Q_PROPERTY(bool setupsReadable READ setupsReadable NOTIFY setupsReadableChanged)

public:
    // What the library works with: the settings that keep the current setup across launches
    // (read here, without any change effect), the store of the list, the status it reports to,
    // the clock that dates new setups and paces the change monitor, and the rest of the app.
    struct Services {
        UserDefaults& defaults;
        SetupStore& store;
        WorkStatus& status;
        platform::MonotonicClock& clock;
        SetupLibraryHost& host;
        LocalizedStandardOrder nameOrder;
    };
    explicit SetupLibrary(Services services, QObject* parent = nullptr);
    // Writes a list still waiting for the write under way, so that nothing handed over is lost;
    // whoever waited for it is told nothing, as it goes with the library.
    ~SetupLibrary() override;

    // MARK: what the views read
    const SetupList& setups() const { return setups_.value(); }
    // Stored in the settings on every assignment; a new current setup starts a fresh change
    // tracker.
    const std::optional<UUID>& currentSetupID() const { return currentSetupID_.value(); }
    const SetupChangeTracker& setupChangeTracker() const { return setupChangeTracker_.value(); }
    // The stored setup as it was before its last update, while that update can be undone.
    const std::optional<SavedSetup>& previousSetupComposition() const {
        return previousSetupComposition_.value();
    }
    const std::optional<std::string>& menuBarNotice() const { return menuBarNotice_.value(); }
    const std::optional<SetupEditorRequest>& setupEditor() const { return setupEditor_.value(); }
    const std::optional<SetupCapture>& setupUpdateCapture() const {
        return setupUpdateCapture_.value();
    }
    const std::optional<SetupUpdatePreview>& setupUpdatePreview() const {
        return setupUpdatePreview_.value();
    }
    const std::optional<std::string>& setupUpdateError() const { return setupUpdateError_.value(); }
    // The name the guide's and the Setups page's next save uses.
    const std::string& setupName() const { return setupName_.value(); }
    // False once the stored list could not be read at start-up; every write of it is then
    // refused for the rest of the run, so the user's file is never overwritten.
    bool setupsReadable() const { return setupsReadable_.value(); }

    // Nothing runs, window access and Desktop movement are there, and the list can be written.
    bool canSaveSetup() const;
    // A setup can be saved and no guide, editor, review or window-access help is in the way.
    bool canUpdateSetupFromMenu() const;
    // The live windows no longer look like the current setup, as two readings in a row found.
    bool currentSetupHasChanges() const;
    // The stored setup whose last update can still be undone.
    std::optional<SavedSetup> setupUpdateToUndo() const;

    // MARK: the editor
    // Another setup in the editor (or none) drops the update prepared for the one before.
    void openSetupEditor(SetupEditorRequest request);
    void closeSetupEditor();
    // Closes the editor only while it still shows request `id`: a sheet that closes after a
    // newer request took its place leaves that one open.
    void closeSetupEditor(const UUID& id);

    // MARK: what the views write
    void setSetupName(std::string value);

    // MARK: the list
    // Reads the stored list at start-up; an unreadable one is left as it is, with the error.
    void load();
    // Writes the whole list to the store and takes it over; touches nothing and answers why
    // when the write fails or the store was unreadable at start-up. Every change of the list
    // goes through here.
    Result<void, PersistenceError> persistSetups(SetupList setups);
    // The same write, handed to a thread of its own so that it runs beside what the caller does
    // next (a restore moving its next window). While one is under way, and for as long again
    // after it ended, the next list waits in place of the one that waited before, so that a run
    // that writes faster than the disk never waits for it, the disk is busy with it at most half
    // the time, and the file is written for the newest list only. Once a write ended,
    // on this thread: the list is taken over when it succeeded, and `finished` learns whether
    // its list, or a newer one that holds it, was written. For a restore, which holds the busy
    // status, so that no other change of the list starts from the list before it.
    void persistSetupsBeside(SetupList setups, std::function<void(bool written)> finished);
    // The list as the writes handed over leave it: the newest one handed over, or the library's.
    // What a restore works from, not what a view shows: only the library's own list is a read
    // that a view could follow.
    const SetupList& newestSetups() const;
    // Waits for the writes `persistSetupsBeside` handed over, if any, and settles them.
    void settleSetupWrites();
    // What the library's end does, for a process that ends without it: the write under way
    // finishes and the list that waits is written, and nobody is told.
    void finishWrites();
    // Why the latest settled write of the list failed; none once one succeeded.
    const std::optional<PersistenceError>& latestWriteFailure() const {
        return latestWriteFailure_;
    }
    // Saves the live windows as a new setup, or over `replacing`. With `expectedCapture` (the
    // guide's preview) or `expectedUpdateCapture` (the update preview) the save goes ahead only
    // while the live windows still match it. The saved setup, or the sentence that says why not,
    // which the caller shows where the user asked.
    Result<SavedSetup, std::string>
    saveSetup(std::optional<std::string> name = std::nullopt,
              std::optional<UUID> replacing = std::nullopt,
              const std::optional<SetupCapture>& expectedCapture = std::nullopt,
              const std::optional<SetupCapture>& expectedUpdateCapture = std::nullopt);
    void removeSetup(const UUID& id);
    // The setup takes the name (trimmed), or the answer is the sentence that says why not.
    Result<void, std::string> renameSetup(const UUID& setupID, const std::string& name);
    // Whether a restore of the setup opens apps that are closed; `useGlobal` follows the
    // "Open closed apps" setting.
    void setAppOpeningPolicy(AppOpeningPolicy policy, const UUID& setupID);

    // MARK: update
    // Opens the setup editor to update the setup; false when that is not possible now.
    bool requestSetupUpdate(const UUID& setupID);
    // Reads the windows again and holds what updating the editor's setup would change. Does
    // nothing for a request that is no longer the open editor's.
    void prepareSetupUpdate(const SetupEditorRequest& request);
    // Saves the held capture over the editor's setup while the windows still look like it. A
    // refusal carries its sentence, or none when the request is not the open editor's, something
    // is in the way (busy, the guide, a review, the window-access help) or the editor shows why.
    Result<void, std::optional<std::string>> confirmSetupUpdate(const SetupEditorRequest& request);
    // Puts back the windows the last update replaced; name and app-opening choice stay. The
    // live windows are not moved.
    bool undoSetupUpdate();

    // MARK: change monitoring
    // Compares the live windows with the current setup now and every 3 seconds after.
    void startSetupChangeMonitoring();
    void refreshSetupChanges();
    // Windows are moved on purpose (a restore, test move or undo): two changed readings are
    // needed again.
    void restartChangeTracking() { setSetupChangeTracker(SetupChangeTracker{}); }

    // MARK: restore
    // A restore starts: the last notice is no longer news.
    void restoreStarted() { setMenuBarNotice(std::nullopt); }
    // A restore placed a window of the setup: it is the current setup now.
    void setupRestored(const UUID& setupID) { setCurrentSetupID(setupID); }

Q_SIGNALS:
    // Each fires when its value differs from the old one.
    void setupsChanged();
    void currentSetupIDChanged();
    void setupChangeTrackerChanged();
    void previousSetupCompositionChanged();
    void menuBarNoticeChanged();
    void setupEditorChanged();
    void setupUpdateCaptureChanged();
    void setupUpdatePreviewChanged();
    void setupUpdateErrorChanged();
    void setupNameChanged();
    void setupsReadableChanged();
    // A setup was removed from the list and from setups.json.
    void setupRemoved();

private:
    void showSetupEditor(std::optional<SetupEditorRequest> value);
    void setSetups(SetupList value);
    void setCurrentSetupID(std::optional<UUID> value);
    void setSetupChangeTracker(SetupChangeTracker value);
    // The host's surroundings with the library's own work and editor as they stand now.
    WorkspaceSurroundings surroundings() const;
    void setPreviousSetupComposition(std::optional<SavedSetup> value);
    void setMenuBarNotice(std::optional<std::string> value);
    void setSetupUpdateCapture(std::optional<SetupCapture> value);
    void setSetupUpdatePreview(std::optional<SetupUpdatePreview> value);
    void setSetupUpdateError(std::optional<std::string> value);

    // Holds a capture and what it would change in `setup`, for the update editor.
    void holdSetupUpdate(const SetupCapture& capture, const SavedSetup& setup);
    std::optional<SavedSetup> setupWithID(const UUID& id) const;
    // The next check of the poll; each check schedules the one after it.
    static void scheduleSetupChangeCheck(QPointer<SetupLibrary> library, std::stop_token token);

    UserDefaults& defaults_;
    SetupStore& store_;
    WorkStatus& status_;
    platform::MonotonicClock& clock_;
    SetupLibraryHost& host_;
    LocalizedStandardOrder nameOrder_;

    Observed<SetupList> setups_{*this, &SetupLibrary::setupsChanged};
    Observed<bool> setupsReadable_{*this, &SetupLibrary::setupsReadableChanged, true};
    // Read from the settings as the library is made.
    Observed<std::optional<UUID>> currentSetupID_;
    Observed<SetupChangeTracker> setupChangeTracker_{*this,
                                                     &SetupLibrary::setupChangeTrackerChanged};
    // The last check's verdict and what it judged: the reading (the same object while nothing
    // changed) and the setup (a new object whenever it changes).
    struct LayoutComparison {
        std::shared_ptr<const LiveLayout> layout;
        std::shared_ptr<const SavedSetup> setup;
        SetupComparison verdict;
    };
    std::optional<LayoutComparison> lastComparison_;
    Observed<std::optional<SavedSetup>> previousSetupComposition_{
        *this, &SetupLibrary::previousSetupCompositionChanged};
    Observed<std::optional<std::string>> menuBarNotice_{*this, &SetupLibrary::menuBarNoticeChanged};
    Observed<std::optional<SetupEditorRequest>> setupEditor_{*this,
                                                             &SetupLibrary::setupEditorChanged};
    Observed<std::optional<SetupCapture>> setupUpdateCapture_{
        *this, &SetupLibrary::setupUpdateCaptureChanged};
    Observed<std::optional<SetupUpdatePreview>> setupUpdatePreview_{
        *this, &SetupLibrary::setupUpdatePreviewChanged};
    Observed<std::optional<std::string>> setupUpdateError_{*this,
                                                           &SetupLibrary::setupUpdateErrorChanged};
    Observed<std::string> setupName_{*this, &SetupLibrary::setupNameChanged, "My setup"};
    std::optional<std::stop_source> changeChecks_;

    // A write handed over by `persistSetupsBeside`, with everyone who waits for its outcome.
    struct WriteBeside {
        SetupList setups;
        std::vector<std::function<void(bool)>> finished;
        std::future<Result<void, PersistenceError>> outcome; // none while it waits
        std::uint64_t number = 0;                            // of the writes begun, from 1
    };
    void startWriteBeside(WriteBeside write);
    // Settles the write under way when it ended, without waiting for it.
    void settleEndedWrite();
    // The write numbered `number` said it ended: settled when it is still the one under way.
    void writeEnded(std::uint64_t number);
    // Settles the write under way once it ended; the one waiting for it starts after a rest,
    // or at once without `rest`.
    void settleWriteUnderWay(bool rest);
    // Starts the list that waited, unless a write is under way.
    void startWaitingWrite();

    // The write under way on its thread, and the newest list waiting for it. That thread alone
    // uses the store meanwhile; a library that goes waits for it.
    std::optional<WriteBeside> writing_;
    std::optional<WriteBeside> waiting_;
    platform::Instant writeStarted_;
    std::optional<PersistenceError> latestWriteFailure_;
    std::uint64_t writesBegun_ = 0;
    // The disk's rest after a write, before the list that waited starts.
    std::optional<platform::MonotonicClock::TimerID> rest_;
};

} // namespace wynfold
