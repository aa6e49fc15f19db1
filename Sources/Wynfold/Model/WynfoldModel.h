// The one app model: every command goes through its operations, and the views read what they
// show from its feature objects (the desktop picture, the work status, the setup library, the
// restore, navigation, feedback, the guide, preferences and the move test). It owns the window
// engine, the update and analytics wrappers, the restore overlay and every running task, and
// hands a restore to the restore pipeline (Restore/RestorePipeline.h). Everything runs on the
// main thread.
#pragma once

#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/FeedbackForm.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/ModelEnvironment.h"
#include "Wynfold/Model/MoveTest.h"
#include "Wynfold/Model/Navigation.h"
#include "Wynfold/Model/OnboardingPreview.h"
#include "Wynfold/Model/OnboardingStore.h"
#include "Wynfold/Model/Preferences.h"
#include "Wynfold/Model/ProfileReadingFollowUp.h"
#include "Wynfold/Model/RestoreOrigin.h"
#include "Wynfold/Model/RestoreState.h"
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/WorkStatus.h"
#include "Wynfold/Overlay/RestoreOverlayController.h"
#include "Wynfold/Recovery/AppReopenRecords.h"
#include "Wynfold/Recovery/ChromeProfileResolver.h"
#include "Wynfold/Recovery/ChromeWindowRequestRecords.h"
#include "Wynfold/Restore/RestoreTrace.h"
#include "Wynfold/Restore/ReviewOptions.h"
#include "Wynfold/Runtime/TaskSlot.h"
#include "Wynfold/Updates/AppUpdates.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/AppWindowGroup.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Engine/WindowSnapshot.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Planning/DesktopRestorePlan.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupCapture.h"
#include "WynfoldCore/Setups/SetupEditorRequest.h"
#include "WynfoldCore/Storage/PersistenceError.h"
#include "WynfoldCore/Storage/UserDefaults.h"
#include "WynfoldCore/Text/LocalizedStandardOrder.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace wynfold {

class ModelRestoreHost;
class UsageAnalytics;

class WynfoldModel final : public QObject {
    Q_OBJECT

public:
    // The bundle id of the app's own probe windows: never saved, listed or compared.
    static constexpr const char* probeBundleID = "app.wynfold.probe";

    using FirstPicture = wynfold::FirstPicture;
    using Environment = ModelEnvironment;

    // Creates the services, reads the settings, loads setups.json and the guide, takes the
    // first picture of the desktop and starts listening for screen changes.
    explicit WynfoldModel(Environment environment, QObject* parent = nullptr);
    ~WynfoldModel() override;

    // MARK: services
    WindowEngine& engine() { return *engine_; }
    AppUpdates& appUpdates() { return *appUpdates_; }
    UsageAnalytics& analytics() { return *analytics_; }
    RestoreOverlayController& restoreOverlay() { return restoreOverlay_; }
    // The finished trace of the last restore; read by tests and benchmarks only.
    const RestoreTrace& lastRestoreTrace() const { return lastRestoreTrace_; }
    // The app-reopen requests of app recovery, kept for the life of the process.
    AppReopenRecords& appReopenRecords() { return appReopenRecords_; }
    // The browser's profile-window request of app recovery, kept for the life of the process.
    ChromeWindowRequestRecords& chromeWindowRequests() { return chromeWindowRequests_; }
    // Tells browser windows' profiles apart for the engine; the review offers its profiles.
    ChromeProfileResolver& chromeProfiles() { return *chromeProfiles_; }
    LoginItemService& loginItems() { return *loginItems_; }

    // MARK: feature objects
    Preferences& preferences() { return preferences_; }
    const Preferences& preferences() const { return preferences_; }
    MoveTest& moveTest() { return moveTest_; }
    const MoveTest& moveTest() const { return moveTest_; }
    DesktopPicture& picture() { return picture_; }
    const DesktopPicture& picture() const { return picture_; }
    WorkStatus& status() { return status_; }
    const WorkStatus& status() const { return status_; }
    SetupLibrary& library() { return library_; }
    const SetupLibrary& library() const { return library_; }
    RestoreState& restoreState() { return restoreState_; }
    const RestoreState& restoreState() const { return restoreState_; }
    Navigation& navigation() { return navigation_; }
    const Navigation& navigation() const { return navigation_; }
    FeedbackForm& feedback() { return feedback_; }
    const FeedbackForm& feedback() const { return feedback_; }
    GuideState& guide() { return guide_; }
    const GuideState& guide() const { return guide_; }

    // MARK: plain state
    // False once setups.json could not be read at start-up; every write of it is then refused
    // for the rest of the run, so the user's file is never overwritten.
    bool setupsReadable() const { return setupsReadable_; }
    // The running restore, test move or undo.
    TaskSlot& operation() { return operation_; }
    // What this build says about itself: its version and the support address.
    const BuildInfo& build() const { return environment_.build; }
    // The desktop backend as the diagnostic report names it.
    const std::string& backendName() const { return environment_.backendName; }

    // MARK: activity log and derived state
    void add(std::string title, std::string detail, std::optional<bool> succeeded,
             std::optional<RestoreResult> restoreResult = std::nullopt);
    // No setup editor, restore review or window-access help is open.
    bool canShowSettings() const;
    // A restore, move or dialog that an update must not interrupt.
    bool isWorkspaceBusyForUpdate() const;

    // MARK: refresh and capture
    // Rebuilds the picture of window access, Desktop movement, screens and windows, keeps or
    // picks again the test move's window and destination, checks the current setup for changes
    // and, with `OnboardingPreview::renew`, renews the guide's preview on its save page.
    void refresh(OnboardingPreview preview);
    // The start's first full picture and the report of the start, when the start left them for
    // the shown window; nothing after the first call.
    void takeFirstPicture();
    // The windows of the last refresh as a setup would save them, and the apps left out.
    SetupCapture captureSetup();

    // MARK: feedback and overlay
    void syncRestoreOverlay();
    // Plays the restore animation for the current setup's apps (else the live windows' apps),
    // or stops a preview that runs. Does nothing while busy.
    void previewRestoreAnimation();

    // MARK: setups and their change monitoring
    void startSetupChangeMonitoring();
    void refreshSetupChanges();
    // The live windows no longer look like the current setup, as two readings in a row found.
    bool currentSetupHasChanges() const;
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
    // Writes the whole list to setups.json; touches nothing and answers why when the write fails
    // or the file was unreadable at start-up. Every writer of setups.json goes through here and
    // changes `setups` only after it succeeded.
    Result<void, PersistenceError> persistSetups(const SetupList& setups);

    // MARK: setup update, rename and app-opening policy
    // Nothing runs, window access and Desktop movement are there, and setups.json can be
    // written.
    bool canSaveSetup() const;
    // A setup can be saved and no guide, editor, review or window-access help is in the way.
    bool canUpdateSetupFromMenu() const;
    // The stored setup whose last update can still be undone.
    std::optional<SavedSetup> setupUpdateToUndo() const;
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
    // The setup takes the name (trimmed), or the answer is the sentence that says why not.
    Result<void, std::string> renameSetup(const UUID& setupID, const std::string& name);
    // Whether a restore of the setup opens apps that are closed; `useGlobal` follows the
    // "Open closed apps" setting.
    void setAppOpeningPolicy(AppOpeningPolicy policy, const UUID& setupID);
    // Which live Desktops a restore of the setup would reuse on the connected screens, and how
    // many it would create, for the windows that are open now.
    DesktopRestorePlan desktopPlan(const SavedSetup& setup) const;
    // Writes latest-check.json from the current state; a failure only adds an activity entry.
    void saveReport();

    // MARK: restore hand-off
    // Restores a saved setup unless something runs, the setup editor is open or the guide is in
    // the way (`RestoreOrigin::onboarding`: the guide's own test restore of its saved setup). A
    // setup that is gone, missing window access, Desktop movement or a screen refuse it: the last
    // three with the sentence in `lastError`, window access by opening its help.
    // `ReviewOptions::everyWindow` puts every match through the review. The result, status,
    // activity entry and report follow when the run ends, however it ends.
    void restoreSetup(const SavedSetup& setup, ReviewOptions review, RestoreOrigin origin);
    // "Stop restore": the running restore ends at its next check and is recorded as stopped.
    void stopRestore();
    // A restore may start from the Home page: nothing runs, window access and Desktop movement
    // are there, the overview shows a screen, and no editor, review or guide is in the way.
    bool canRestoreFromHome() const;
    // Restores the stored setup with this id as it stands now, not as a view last drew it; a
    // setup that is gone is refused as `restoreSetup` refuses it.
    void restoreStoredSetup(const UUID& setupID);
    // The live window that is exactly the saved window, when the saved entry can be placed on
    // its saved screen now.
    std::optional<AppWindow> restorableWindow(const SavedAssignment& assignment) const;
    // Puts the window back on the snapshot's Desktop and screen at its position and size.
    // Throws the engine's `WynfoldError`s, and a message when the Desktop came back but the
    // app kept the window more than 2 points away from its position.
    QCoro::Task<void> restore(WindowSnapshot snapshot, std::stop_token cancel);

public Q_SLOTS:
    // The connected screens changed: stop what runs and take a new picture shortly after.
    void screenParametersChanged();

private:
    // The restore pipeline reaches the model through this adapter only.
    friend class ModelRestoreHost;
    std::filesystem::path setupsFile() const;
    std::filesystem::path reportFile() const;

    platform::MonotonicClock& clock() { return environment_.backend.clock(); }
    Date now() const { return environment_.backend.clock().date(); }

    // Start-up
    // What a change of the user's switches sets off beyond storing them.
    void followPreferences();
    // What a change of one feature's state sets off in another.
    void followFeatures();
    void loadSetups();
    void reportAppStarted();
    static QCoro::Task<void> followScreenChange(QPointer<WynfoldModel> model);

    // Setup-change monitoring
    // The next check of the 3-second poll; each check schedules the one after it.
    static void scheduleSetupChangeCheck(QPointer<WynfoldModel> model, std::stop_token token);
    // Back to a fresh tracker: two changed readings are needed again.
    void resetSetupChangeTracker();

    // Refresh
    // The part of the picture that reads no window: window access, Desktop movement and the
    // screens.
    void refreshAccessAndScreens();
    // Holds a capture and what it would change in `setup`, for the update editor.
    void holdSetupUpdate(const SetupCapture& capture, const SavedSetup& setup);

    // Restore hand-off
    // The checks before a restore may start: a request that is ignored, or refused with its
    // sentence or the window-access help. Refreshes the picture on the way.
    bool mayRestore(const SavedSetup& setup, RestoreOrigin origin);
    // Marks the guide's test restore as running and stores the guide; false, with the guide as it
    // was, when the guide refuses or cannot be stored.
    bool claimGuideRestore(const SavedSetup& setup);
    QCoro::Task<void> runRestore(SavedSetup setup, ReviewOptions review, RestoreOrigin origin,
                                 platform::Instant started, std::stop_token token);
    // The current setup when a window was placed, every saved window's closing line, the
    // result and the status.
    void followLatestRestoreDetails(const RestoreResult& result);
    void publishRestoreResult(const SavedSetup& setup, RestoreResult& result);
    // The end of every restore, however it ended: the trace, the usage event, the guide's test
    // restore, and no longer busy.
    void finishRestore(const RestoreResult& result, RestoreOrigin origin,
                       platform::Instant started);

    Environment environment_;

    // Services
    std::unique_ptr<ChromeProfileResolver> chromeProfiles_; // outlives the engine that uses it
    std::unique_ptr<WindowEngine> engine_;
    RestoreTrace lastRestoreTrace_ = RestoreTrace::idle();
    std::unique_ptr<AppUpdates> appUpdates_;
    std::unique_ptr<UsageAnalytics> analytics_;
    std::unique_ptr<LoginItemService> ownLoginItems_; // when the environment gave none
    LoginItemService* loginItems_ = nullptr;
    Preferences preferences_;
    MoveTest moveTest_;

    // Feature state
    DesktopPicture picture_;
    WorkStatus status_;
    SetupLibrary library_;
    RestoreState restoreState_;
    Navigation navigation_;
    FeedbackForm feedback_;
    OnboardingFileStore onboardingStore_;
    GuideState guide_;
    AppReopenRecords appReopenRecords_;
    ChromeWindowRequestRecords chromeWindowRequests_;
    RestoreOverlayController restoreOverlay_;
    std::optional<std::stop_source> setupChangesTask_;
    ProfileReadingFollowUp profileReading_;

    // Flags and tasks
    bool setupsReadable_ = true;
    bool firstPicturePending_ = false;
    TaskSlot operation_;

    LocalizedStandardOrder nameOrder_;
};

} // namespace wynfold
