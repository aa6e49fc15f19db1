// The one app model: every view reads its properties and every command goes through its
// operations. It owns the window engine, the update and analytics wrappers, the restore
// overlay, the setups, the activity log and every running task, and hands a restore to the
// restore pipeline (Restore/RestorePipeline.h). Everything runs on the main thread.
#pragma once

#include "Platform/PlatformBackend.h"
#include "Wynfold/Access/DesktopShortcuts.h"
#include "Wynfold/Access/PermissionWatcher.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/LoginItems/LoginItemService.h"
#include "Wynfold/Model/MoveTest.h"
#include "Wynfold/Model/OnboardingPreview.h"
#include "Wynfold/Model/Preferences.h"
#include "Wynfold/Model/RestoreOrigin.h"
#include "Wynfold/Overlay/RestoreOverlayController.h"
#include "Wynfold/Recovery/AppReopenRecords.h"
#include "Wynfold/Recovery/ChromeProfileResolver.h"
#include "Wynfold/Recovery/ChromeWindowRequestRecords.h"
#include "Wynfold/Restore/RestoreReviewSession.h"
#include "Wynfold/Restore/RestoreTrace.h"
#include "Wynfold/Restore/ReviewOptions.h"
#include "Wynfold/Runtime/TaskSlot.h"
#include "Wynfold/Updates/AppUpdates.h"
#include "Wynfold/Updates/BuildUpdater.h"
#include "WynfoldBuildInfo/CurrentBuild.h"
#include "WynfoldCore/Activity/ActivityEntry.h"
#include "WynfoldCore/Comparison/SetupChangeTracker.h"
#include "WynfoldCore/Comparison/SetupUpdatePreview.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/AppWindowGroup.h"
#include "WynfoldCore/Engine/Display.h"
#include "WynfoldCore/Engine/WindowSnapshot.h"
#include "WynfoldCore/Feedback/FeedbackEmail.h"
#include "WynfoldCore/Foundation/Result.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Guide/OnboardingFacts.h"
#include "WynfoldCore/Guide/OnboardingProgress.h"
#include "WynfoldCore/Home/HomeScreen.h"
#include "WynfoldCore/Matching/WindowMatchPlan.h"
#include "WynfoldCore/Navigation/AppSection.h"
#include "WynfoldCore/Planning/DesktopRestorePlan.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Results/RestoreDetailsRequest.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Settings/SettingsSection.h"
#include "WynfoldCore/Setups/SavedScreen.h"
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
namespace testing {
struct ModelTestAccess;
}

class WynfoldModel final : public QObject {
    Q_OBJECT

    // MARK: properties the views observe; each `xChanged` fires when `x` takes a new value
    // (for values that can be compared, only when it differs from the old one).
    Q_PROPERTY(std::vector<wynfold::Display> displays READ displays NOTIFY displaysChanged)
    Q_PROPERTY(std::vector<wynfold::AppWindow> windows READ windows NOTIFY windowsChanged)
    Q_PROPERTY(std::vector<std::string> unreadableProfileApps READ unreadableProfileApps NOTIFY
                   unreadableProfileAppsChanged)
    Q_PROPERTY(std::vector<wynfold::ActivityEntry> activity READ activity NOTIFY activityChanged)
    Q_PROPERTY(std::vector<wynfold::SavedSetup> setups READ setups NOTIFY setupsChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility NOTIFY hasAccessibilityChanged)
    Q_PROPERTY(bool desktopBackendAvailable READ desktopBackendAvailable NOTIFY
                   desktopBackendAvailableChanged)
    Q_PROPERTY(std::string lastStatus READ lastStatus NOTIFY lastStatusChanged)
    Q_PROPERTY(std::optional<std::string> lastError READ lastError WRITE setLastError NOTIFY
                   lastErrorChanged)
    Q_PROPERTY(wynfold::AppSection selectedSection READ selectedSection WRITE setSelectedSection
                   NOTIFY selectedSectionChanged)
    Q_PROPERTY(wynfold::SettingsSection settingsSection READ settingsSection WRITE
                   setSettingsSection NOTIFY settingsSectionChanged)
    Q_PROPERTY(
        bool showsFeedback READ showsFeedback WRITE setShowsFeedback NOTIFY showsFeedbackChanged)
    Q_PROPERTY(wynfold::FeedbackEmail feedbackDraft READ feedbackDraft WRITE setFeedbackDraft NOTIFY
                   feedbackDraftChanged)
    Q_PROPERTY(std::optional<std::string> feedbackNotice READ feedbackNotice WRITE setFeedbackNotice
                   NOTIFY feedbackNoticeChanged)
    Q_PROPERTY(std::optional<wynfold::SetupEditorRequest> setupEditor READ setupEditor WRITE
                   setSetupEditor NOTIFY setupEditorChanged)
    Q_PROPERTY(std::optional<wynfold::SetupCapture> setupUpdateCapture READ setupUpdateCapture
                   NOTIFY setupUpdateCaptureChanged)
    Q_PROPERTY(std::optional<wynfold::SetupUpdatePreview> setupUpdatePreview READ setupUpdatePreview
                   NOTIFY setupUpdatePreviewChanged)
    Q_PROPERTY(std::optional<std::string> setupUpdateError READ setupUpdateError NOTIFY
                   setupUpdateErrorChanged)
    Q_PROPERTY(std::optional<wynfold::RestoreDetailsRequest> restoreDetails READ restoreDetails
                   WRITE setRestoreDetails NOTIFY restoreDetailsChanged)
    Q_PROPERTY(std::optional<wynfold::RestoreProgress> restoreProgress READ restoreProgress NOTIFY
                   restoreProgressChanged)
    Q_PROPERTY(std::optional<wynfold::RestoreResult> restoreResult READ restoreResult WRITE
                   setRestoreResult NOTIFY restoreResultChanged)
    Q_PROPERTY(std::shared_ptr<wynfold::RestoreReviewSession> restoreReview READ restoreReview WRITE
                   setRestoreReview NOTIFY restoreReviewChanged)
    Q_PROPERTY(std::optional<wynfold::UUID> currentSetupID READ currentSetupID NOTIFY
                   currentSetupIDChanged)
    Q_PROPERTY(
        std::vector<wynfold::HomeScreen> homeScreens READ homeScreens NOTIFY homeScreensChanged)
    Q_PROPERTY(wynfold::SetupChangeTracker setupChangeTracker READ setupChangeTracker NOTIFY
                   setupChangeTrackerChanged)
    Q_PROPERTY(std::optional<wynfold::SavedSetup> previousSetupComposition READ
                   previousSetupComposition NOTIFY previousSetupCompositionChanged)
    Q_PROPERTY(
        std::optional<std::string> menuBarNotice READ menuBarNotice NOTIFY menuBarNoticeChanged)
    Q_PROPERTY(std::string setupName READ setupName WRITE setSetupName NOTIFY setupNameChanged)
    Q_PROPERTY(std::string search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(wynfold::OnboardingProgress onboarding READ onboarding NOTIFY onboardingChanged)
    Q_PROPERTY(bool showPermissionHelp READ showPermissionHelp WRITE setShowPermissionHelp NOTIFY
                   showPermissionHelpChanged)
    Q_PROPERTY(bool permissionRequested READ permissionRequested NOTIFY permissionRequestedChanged)
    Q_PROPERTY(std::optional<std::string> permissionError READ permissionError NOTIFY
                   permissionErrorChanged)
    Q_PROPERTY(std::optional<std::string> onboardingError READ onboardingError NOTIFY
                   onboardingErrorChanged)
    Q_PROPERTY(std::optional<wynfold::SetupCapture> onboardingCapture READ onboardingCapture NOTIFY
                   onboardingCaptureChanged)

public:
    // The bundle id of the app's own probe windows: never saved, listed or compared.
    static constexpr const char* probeBundleID = "app.wynfold.probe";

    // When the start takes its first full picture of the desktop: during the start itself, or
    // once the window shows (`takeFirstPicture`), so that a desktop of many apps that is slow to
    // read never holds the window back. Until then the model knows window access and the
    // screens, and no windows yet.
    enum class FirstPicture { duringStart, whenShown };

    // What the model is started on. The system bridge must already be configured for
    // `backend` (WynfoldSystemConfigure), since the engine loads it at once.
    struct Environment {
        platform::PlatformBackend& backend;
        std::string backendName;          // as the diagnostic report names it
        std::filesystem::path dataFolder; // holds setups.json, onboarding.json and the report
        UserDefaults& defaults;           // the app's own settings
        bool distributionBuild = false;   // usage events may be sent at all
        std::string operatingSystem;      // the system's version text, for the report
        BuildInfo build = currentBuild(); // version and support address, for feedback
        // Starts the app at login; without one the model keeps a registration in memory.
        LoginItemService* loginItems = nullptr;
        // Makes the update service; the one this build was configured with unless given.
        UpdaterFactory updater = buildUpdaterFactory(defaults);
        // Where usage events go; without them events wait and nothing leaves the process.
        std::optional<UsageAnalytics::Services> analytics;
        FirstPicture firstPicture = FirstPicture::duringStart;
    };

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

    // MARK: observed properties: what the views read. A view sets only the properties with a
    // public setter; the others change through the model's operations.
    const std::vector<Display>& displays() const { return displays_; }
    const std::vector<AppWindow>& windows() const { return windows_; }
    // The browsers among `windows` whose windows' profiles cannot be read until the browser
    // restarts, by name in code-point order; a save stores those windows without a profile.
    const std::vector<std::string>& unreadableProfileApps() const { return unreadableProfileApps_; }
    // Newest first, at most 100 entries; changed only through `add`.
    const std::vector<ActivityEntry>& activity() const { return activity_; }
    const std::vector<SavedSetup>& setups() const { return setups_; }
    bool isBusy() const { return isBusy_; }
    bool hasAccessibility() const { return hasAccessibility_; }
    bool desktopBackendAvailable() const { return desktopBackendAvailable_; }
    const std::string& lastStatus() const { return lastStatus_; }
    const std::optional<std::string>& lastError() const { return lastError_; }
    void setLastError(std::optional<std::string> value);
    AppSection selectedSection() const { return selectedSection_; }
    void setSelectedSection(AppSection value);
    SettingsSection settingsSection() const { return settingsSection_; }
    void setSettingsSection(SettingsSection value);
    bool showsFeedback() const { return showsFeedback_; }
    void setShowsFeedback(bool value);
    const FeedbackEmail& feedbackDraft() const { return feedbackDraft_; }
    void setFeedbackDraft(FeedbackEmail value);
    const std::optional<std::string>& feedbackNotice() const { return feedbackNotice_; }
    void setFeedbackNotice(std::optional<std::string> value);
    const std::optional<SetupEditorRequest>& setupEditor() const { return setupEditor_; }
    void setSetupEditor(std::optional<SetupEditorRequest> value);
    const std::optional<SetupCapture>& setupUpdateCapture() const { return setupUpdateCapture_; }
    const std::optional<SetupUpdatePreview>& setupUpdatePreview() const {
        return setupUpdatePreview_;
    }
    const std::optional<std::string>& setupUpdateError() const { return setupUpdateError_; }
    const std::optional<RestoreDetailsRequest>& restoreDetails() const { return restoreDetails_; }
    void setRestoreDetails(std::optional<RestoreDetailsRequest> value);
    const std::optional<RestoreProgress>& restoreProgress() const { return restoreProgress_; }
    const std::optional<RestoreResult>& restoreResult() const { return restoreResult_; }
    void setRestoreResult(std::optional<RestoreResult> value);
    // The restore's open review: the sheet shows its request and ends it.
    const std::shared_ptr<RestoreReviewSession>& restoreReview() const { return restoreReview_; }
    // A session taken away before it ended is cancelled: the restore that awaits it stops.
    void setRestoreReview(std::shared_ptr<RestoreReviewSession> value);
    const std::optional<UUID>& currentSetupID() const { return currentSetupID_; }
    const std::vector<HomeScreen>& homeScreens() const { return homeScreens_; }
    const SetupChangeTracker& setupChangeTracker() const { return setupChangeTracker_; }
    const std::optional<SavedSetup>& previousSetupComposition() const {
        return previousSetupComposition_;
    }
    const std::optional<std::string>& menuBarNotice() const { return menuBarNotice_; }
    const std::string& setupName() const { return setupName_; }
    void setSetupName(std::string value);
    const std::string& search() const { return search_; }
    void setSearch(std::string value);
    const OnboardingProgress& onboarding() const { return onboarding_; }
    bool showPermissionHelp() const { return showPermissionHelp_; }
    void setShowPermissionHelp(bool value);
    bool permissionRequested() const { return permissionRequested_; }
    const std::optional<std::string>& permissionError() const { return permissionError_; }
    const std::optional<std::string>& onboardingError() const { return onboardingError_; }
    const std::optional<SetupCapture>& onboardingCapture() const { return onboardingCapture_; }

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
    // The Desktops of every connected screen.
    std::int64_t desktopCount() const;
    // A restore, move or dialog that an update must not interrupt.
    bool isWorkspaceBusyForUpdate() const;
    // The connected screens as a setup stores them, in display order.
    std::vector<SavedScreen> connectedScreens() const;

    // MARK: start-up and window access
    // The user asks for window access.
    void requestAccessibility();
    // Opens the system's window-access settings and waits for the grant.
    void openPermissions();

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

    // MARK: window list
    // The windows whose app name or title contains `search`, ignoring case and diacritics; all
    // windows while `search` is empty.
    std::vector<AppWindow> filteredWindows() const;
    // The filtered windows grouped by app, sorted by app name, then app key.
    std::vector<AppWindowGroup> windowGroups() const;
    // The distinct apps among all windows, whatever the search.
    std::int64_t appCount() const;
    // The window's title, numbered among its app's windows when another of them has it too;
    // "Window" and its position when it has none.
    std::string windowLabel(const AppWindow& window) const;
    // A move test can start: nothing runs, a window and a destination other than its one
    // Desktop are chosen, and window access and Desktop movement are there.
    bool canRun() const;
    // Where the window is, e.g. "Built-in Display · Desktop 2".
    std::string describe(const AppWindow& window) const;

    // MARK: move test and undo
    // Moves the chosen window to the chosen Desktop and keeps where it was, so that `undo`
    // can put it back; a failed or cancelled move is rolled back.
    void moveSelected();
    // Puts the window of the last move test back where it was.
    void undo();

    // MARK: guide
    // Writes the guide record with the current draft name; false (and the guide's error
    // sentence) when it cannot be written. After an unreadable onboarding.json the record stays
    // in memory until the guide page has shown why (`onboardingViewed`); the old file is then
    // kept beside the new one.
    bool persistOnboarding();
    // The guide page appeared: records the view of its step, writes the record and reports
    // the step's view.
    void onboardingViewed();
    // Mirrors the system's window-access answer and reacts when it changes.
    void checkPermissionStatus();
    // Checks the window access every second, at most 180 times, until it is granted.
    void watchPermissionRequest();
    const PermissionWatcher& permissionWatcher() const { return permissionWatcher_; }
    // The desktop's clipboard, file manager and workspace tools, installed by the views.
    void setDesktopShortcuts(DesktopShortcuts* shortcuts);
    // Puts the program's path on the clipboard and says how to use it in `permissionError`.
    void copyAppPath();
    // Shows the program in the file manager.
    void revealCurrentApp();
    // Whether the desktop offers a workspace overview and workspace settings to open from here;
    // the buttons that open them are hidden otherwise.
    bool canOpenWorkspaceOverview() const;
    bool canOpenWorkspaceSettings() const;
    void openWorkspaceOverview();
    void openWorkspaceSettings();
    // The guide's page operations. Next refreshes first and advances whenever the record allows,
    // also while busy; Back does nothing while busy and clears the guide's error.
    void onboardingNext();
    void onboardingBack();
    // "Review permission" on the save page: the access page, stored, with no event.
    void showOnboardingAccess();
    // The save page's "Save setup": saves the previewed windows under `setupName` and moves the
    // guide to its result page, or says in `onboardingError` why not.
    void saveOnboardingSetup();
    // Adopts a setup the user already has as the guide's setup.
    void useExistingSetup(const SavedSetup& setup);
    // The result page's test restore of the guide's setup.
    void tryFirstRestore();
    // "Open Home": ends the guide and shows Home; when that cannot be stored the guide stays.
    void finishOnboarding();
    // The windows the save page would save, as a new unsaved setup built on every call; absent
    // without a capture or with no window in it.
    std::optional<SavedSetup> onboardingPreview() const;
    // The stored setup the guide saved or adopted.
    std::optional<SavedSetup> onboardingSetup() const;
    bool canAdvanceOnboarding() const;
    // Window access, Desktop movement, a Desktop, and one screen or separate Desktops per screen.
    bool canSaveOnboarding() const;
    // Nothing while busy. Otherwise shows the Setups page, opens the guide where it was left (a
    // finished guide starts again at its welcome page), clears its error, stores its progress
    // (announcing the resumed guide when that worked) and refreshes.
    void showSetupGuide();
    // "Skip setup guide": nothing while busy. Otherwise hides the guide and stores that; when the
    // progress cannot be stored the guide stays open with the storage error.
    void deferOnboarding();

    // MARK: feedback
    // Nothing unless Settings can be shown; then opens the feedback form on the Settings page's
    // help section with fresh diagnostics (and the topic "Report a bug" for a restore's
    // `result`), with no notice left from before.
    void showFeedback(const std::optional<RestoreResult>& result = std::nullopt);
    // Hands the draft's mail link to `openLink` (the desktop's handler for mail links; true
    // when it took the link) and says in `feedbackNotice` how that went.
    void openFeedbackEmail(const std::function<bool(const std::string& link)>& openLink);
    // Hands the whole mail as text to `copy` (the clipboard; true when it holds the text) and
    // says in `feedbackNotice` how that went.
    void copyFeedbackEmail(const std::function<bool(const std::string& text)>& copy);

    // MARK: navigation
    // Opens the Activity page on the details of `result`, filtered to `category` (every window
    // when absent).
    void showRestoreDetails(const RestoreResult& result,
                            std::optional<RestoreResultCategory> category);

    // MARK: overlay
    void syncRestoreOverlay();
    // Plays the restore animation for the current setup's apps (else the live windows' apps),
    // or stops a preview that runs. Does nothing while busy.
    void previewRestoreAnimation();

    // MARK: setup-change monitoring
    void startSetupChangeMonitoring();
    void refreshSetupChanges();
    // The live windows no longer look like the current setup, as two readings in a row found.
    bool currentSetupHasChanges() const;

    // MARK: setups
    // Saves the live windows as a new setup, or over `replacing`. With `expectedCapture` (the
    // guide's preview) or `expectedUpdateCapture` (the update preview) the save goes ahead only
    // while the live windows still match it. The saved setup, or absent with the reason in
    // `lastError`.
    std::optional<SavedSetup>
    saveSetup(std::optional<std::string> name = std::nullopt,
              std::optional<UUID> replacing = std::nullopt,
              const std::optional<SetupCapture>& expectedCapture = std::nullopt,
              const std::optional<SetupCapture>& expectedUpdateCapture = std::nullopt);
    void removeSetup(const UUID& id);
    // Writes the whole list to setups.json; touches nothing and answers why when the write fails
    // or the file was unreadable at start-up. Every writer of setups.json goes through here and
    // changes `setups` only after it succeeded.
    Result<void, PersistenceError> persistSetups(const std::vector<SavedSetup>& setups);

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
    // Saves the held capture over the editor's setup while the windows still look like it; true
    // when the setup was updated.
    bool confirmSetupUpdate(const SetupEditorRequest& request);
    // Puts back the windows the last update replaced; name and app-opening choice stay. The
    // live windows are not moved.
    bool undoSetupUpdate();
    // True when the setup took the name (trimmed); otherwise the reason is in `lastError`.
    bool renameSetup(const UUID& setupID, const std::string& name);
    // Whether a restore of the setup opens apps that are closed; `useGlobal` follows the
    // "Open closed apps" setting.
    void setAppOpeningPolicy(AppOpeningPolicy policy, const UUID& setupID);
    // Which live Desktops a restore of the setup would reuse on the connected screens, and how
    // many it would create, for the windows that are open now.
    DesktopRestorePlan desktopPlan(const SavedSetup& setup) const;

    // MARK: report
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

    // MARK: home
    // A restore may start from the Home page: nothing runs, window access and Desktop movement
    // are there, the overview shows a screen, and no editor, review or guide is in the way.
    bool canRestoreFromHome() const;
    // Restores the stored setup with this id as it stands now, not as a view last drew it; a
    // setup that is gone is refused as `restoreSetup` refuses it.
    void restoreStoredSetup(const UUID& setupID);

    // MARK: restorable windows
    // The live window that is exactly the saved window: same number, process, app and launch.
    std::optional<AppWindow> matchingWindow(const SavedAssignment& assignment) const;
    // That window, when the saved entry can be placed on its saved screen now.
    std::optional<AppWindow> restorableWindow(const SavedAssignment& assignment) const;
    // Puts the window back on the snapshot's Desktop and screen at its position and size.
    // Throws the engine's `WynfoldError`s, and a message when the Desktop came back but the
    // app kept the window more than 2 points away from its position.
    QCoro::Task<void> restore(WindowSnapshot snapshot, std::stop_token cancel);
    // The windows of the last refresh that are on exactly one Desktop of a connected screen, in
    // their order: the windows a restore matches and moves.
    std::vector<AppWindow> ordinaryWindows() const;
    // How the setup's saved windows pair with the ordinary windows open now.
    WindowMatchPlan windowMatches(const SavedSetup& setup) const;

public Q_SLOTS:
    // The connected screens changed: stop what runs and take a new picture shortly after.
    void screenParametersChanged();

Q_SIGNALS:
    void displaysChanged();
    void windowsChanged();
    void unreadableProfileAppsChanged();
    void activityChanged();
    void setupsChanged();
    void isBusyChanged();
    void hasAccessibilityChanged();
    void desktopBackendAvailableChanged();
    void lastStatusChanged();
    void lastErrorChanged();
    void selectedSectionChanged();
    void settingsSectionChanged();
    void showsFeedbackChanged();
    void feedbackDraftChanged();
    void feedbackNoticeChanged();
    void setupEditorChanged();
    void setupUpdateCaptureChanged();
    void setupUpdatePreviewChanged();
    void setupUpdateErrorChanged();
    void restoreDetailsChanged();
    // Also fires for every in-place change of the progress's fields.
    void restoreProgressChanged();
    void restoreResultChanged();
    // Also fires when the open review session ends.
    void restoreReviewChanged();
    void currentSetupIDChanged();
    void homeScreensChanged();
    void setupChangeTrackerChanged();
    void previousSetupCompositionChanged();
    void menuBarNoticeChanged();
    void setupNameChanged();
    void searchChanged();
    void onboardingChanged();
    void showPermissionHelpChanged();
    void permissionRequestedChanged();
    void permissionErrorChanged();
    void onboardingErrorChanged();
    void onboardingCaptureChanged();

private:
    // The restore pipeline reaches the model through this adapter only.
    friend class ModelRestoreHost;
    // Tests put the model straight into states that only its operations reach otherwise.
    friend struct testing::ModelTestAccess;

    // MARK: setters of the properties that only the model's own operations change
    void setDisplays(std::vector<Display> value);
    void setWindows(std::vector<AppWindow> value);
    void setUnreadableProfileApps(std::vector<std::string> value);
    // Only after setups.json was written with the same list: the file comes first.
    void setSetups(std::vector<SavedSetup> value);
    void setIsBusy(bool value);
    void setHasAccessibility(bool value);
    void setDesktopBackendAvailable(bool value);
    void setLastStatus(std::string value);
    void setSetupUpdateCapture(std::optional<SetupCapture> value);
    void setSetupUpdatePreview(std::optional<SetupUpdatePreview> value);
    void setSetupUpdateError(std::optional<std::string> value);
    void setRestoreProgress(std::optional<RestoreProgress> value);
    // Changes fields of the running restore's progress in place; does nothing (and creates
    // nothing) while no restore runs.
    void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change);
    void setCurrentSetupID(std::optional<UUID> value);
    void setHomeScreens(std::vector<HomeScreen> value);
    void setSetupChangeTracker(SetupChangeTracker value);
    void setPreviousSetupComposition(std::optional<SavedSetup> value);
    void setMenuBarNotice(std::optional<std::string> value);
    void setOnboarding(OnboardingProgress value);
    void setPermissionRequested(bool value);
    void setPermissionError(std::optional<std::string> value);
    void setOnboardingError(std::optional<std::string> value);
    void setOnboardingCapture(std::optional<SetupCapture> value);
    // Holds a capture and what it would change in `setup`, for the update editor.
    void setSetupUpdatePreview(const SetupCapture& capture, const SavedSetup& setup);

    std::filesystem::path setupsFile() const;
    std::filesystem::path onboardingFile() const;
    std::filesystem::path reportFile() const;

    platform::MonotonicClock& clock() { return environment_.backend.clock(); }
    Date now() const { return environment_.backend.clock().date(); }

    // Start-up
    // What a change of the user's switches sets off beyond storing them.
    void followPreferences();
    void loadSetups();
    void loadOnboarding();
    void reportAppStarted();
    static QCoro::Task<void> followScreenChange(QPointer<WynfoldModel> model);
    // One check of the access watcher: true once access is granted.
    bool watchedPermissionCheck();
    // Brings the guide's record in line with the setups when its setup is gone, and stores it.
    void reconcileGuideWithSetups();
    std::set<UUID> setupIDs() const;

    // Setup-change monitoring
    // The next check of the 3-second poll; each check schedules the one after it.
    static void scheduleSetupChangeCheck(QPointer<WynfoldModel> model, std::stop_token token);
    // Back to a fresh tracker: two changed readings are needed again.
    void resetSetupChangeTracker();

    // Refresh
    // The part of the picture that reads no window: window access, Desktop movement and the
    // screens.
    void refreshAccessAndScreens();
    OnboardingFacts onboardingFacts() const;
    std::optional<std::string> incompleteInventoryRefusal() const;
    void refuseSave(std::string sentence);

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
    void publishRestoreResult(const SavedSetup& setup, RestoreResult& result);
    // The end of every restore, however it ended: the trace, the usage event, the guide's test
    // restore, and no longer busy.
    void finishRestore(const RestoreResult& result, RestoreOrigin origin,
                       platform::Instant started);

    // Move test and undo
    QCoro::Task<void> runMoveTest(AppWindow window, Desktop destination, std::stop_token cancel);
    // Puts the window of a failed or stopped move test back, to its end even when the move was
    // stopped; the snapshot stays for "Undo last move" when that fails.
    QCoro::Task<void> rollBackMoveTest(WindowSnapshot snapshot);
    QCoro::Task<void> runUndo(WindowSnapshot snapshot, std::stop_token cancel);
    // Starts a move test or an undo in `operation`, busy until it ends.
    void startWindowOperation(TaskSlot::Operation operation);
    // The end of every move test and undo: no longer busy, a new picture and a new report.
    void finishWindowOperation();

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

    // Window picture and setups
    std::vector<Display> displays_;
    std::vector<AppWindow> windows_;
    std::vector<std::string> unreadableProfileApps_;
    std::vector<ActivityEntry> activity_;
    std::vector<SavedSetup> setups_;
    bool isBusy_ = false;
    bool hasAccessibility_ = false;
    bool desktopBackendAvailable_ = false;

    // Status and navigation
    std::string lastStatus_ = "Ready.";
    std::optional<std::string> lastError_;
    AppSection selectedSection_ = AppSection::home;
    SettingsSection settingsSection_ = SettingsSection::general;
    bool showsFeedback_ = false;
    FeedbackEmail feedbackDraft_;
    std::optional<std::string> feedbackNotice_;

    // Setup editor and update
    std::optional<SetupEditorRequest> setupEditor_;
    std::optional<SetupCapture> setupUpdateCapture_;
    std::optional<SetupUpdatePreview> setupUpdatePreview_;
    std::optional<std::string> setupUpdateError_;

    // Restore
    std::optional<RestoreDetailsRequest> restoreDetails_;
    std::optional<RestoreProgress> restoreProgress_;
    std::optional<RestoreResult> restoreResult_;
    std::shared_ptr<RestoreReviewSession> restoreReview_;
    AppReopenRecords appReopenRecords_;
    ChromeWindowRequestRecords chromeWindowRequests_;

    // Overlay and restore settings
    RestoreOverlayController restoreOverlay_;

    // Current setup and change tracking
    std::optional<UUID> currentSetupID_;
    std::vector<HomeScreen> homeScreens_;
    SetupChangeTracker setupChangeTracker_;
    std::optional<std::stop_source> setupChangesTask_;
    std::optional<SavedSetup> previousSetupComposition_;
    std::optional<std::string> menuBarNotice_;
    std::string setupName_ = "My setup";
    std::string search_;

    // Guide and window access
    OnboardingProgress onboarding_;
    bool showPermissionHelp_ = false;
    bool permissionRequested_ = false;
    std::optional<std::string> permissionError_;
    std::optional<std::string> onboardingError_;
    bool onboardingFileUnreadable_ = false; // kept aside before the first write
    bool onboardingPageViewed_ = false;
    std::optional<SetupCapture> onboardingCapture_;
    NoDesktopShortcuts noDesktopShortcuts_;
    DesktopShortcuts* desktopShortcuts_ = &noDesktopShortcuts_;
    PermissionWatcher permissionWatcher_;
    std::optional<std::stop_source> screenIdentificationTask_;

    // Flags and tasks
    bool setupsReadable_ = true;
    bool firstPicturePending_ = false;
    TaskSlot operation_;

    LocalizedStandardOrder nameOrder_;
};

} // namespace wynfold
