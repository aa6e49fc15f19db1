// The one app model: every command goes through its operations, and the views read what they
// show from its feature objects (the desktop picture, the work status, the setup library, the
// restore, navigation, feedback, the guide, preferences and the move test). It owns the window
// engine, the update and analytics wrappers, the restore overlay and every running task; its
// restorer hands a restore to the restore pipeline (Restore/RestorePipeline.h). Everything runs
// on the main thread but one thing: a restore's write of setups.json after each window it placed
// runs on a thread of its own beside the next window's move (`SetupLibrary::persistSetupsBeside`),
// since writing and syncing the file would otherwise hold up every move; a list handed over while
// one is written, or while the disk rests after it, waits in place of the one that waited before.
// The setups store is that thread's alone while it runs, and what the write did is taken over on
// the main thread when it ended, before the next plain write, and before the run ends, however it
// ends.
#pragma once

#include "Wynfold/Engine/ChromeProfileResolver.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/FeedbackForm.h"
#include "Wynfold/Model/FileSetupStore.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/ModelEnvironment.h"
#include "Wynfold/Model/ModelHosts.h"
#include "Wynfold/Model/MoveTest.h"
#include "Wynfold/Model/Navigation.h"
#include "Wynfold/Model/OnboardingPreview.h"
#include "Wynfold/Model/OnboardingStore.h"
#include "Wynfold/Model/Preferences.h"
#include "Wynfold/Model/ProfileReadingFollowUp.h"
#include "Wynfold/Model/RestoreOrigin.h"
#include "Wynfold/Model/RestoreState.h"
#include "Wynfold/Model/Restorer.h"
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/WindowAccess.h"
#include "Wynfold/Model/WorkStatus.h"
#include "Wynfold/Model/WorkspaceSurroundings.h"
#include "Wynfold/Overlay/RestoreOverlayController.h"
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

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

class UsageAnalytics;

class WynfoldModel final : public QObject {
    Q_OBJECT

public:
    // The app id of the app's own probe windows: never saved, listed or compared.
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
    const AppUpdates& appUpdates() const { return *appUpdates_; }
    UsageAnalytics& analytics() { return *analytics_; }
    RestoreOverlayController& restoreOverlay() { return restoreOverlay_; }
    const RestoreOverlayController& restoreOverlay() const { return restoreOverlay_; }
    // Tells browser windows' profiles apart for the engine; the review offers its profiles.
    ChromeProfileResolver& chromeProfiles() { return *chromeProfiles_; }
    LoginItemService& loginItems() { return *loginItems_; }
    const LoginItemService& loginItems() const { return *loginItems_; }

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
    Restorer& restorer() { return restorer_; }
    const Restorer& restorer() const { return restorer_; }
    WindowAccess& windowAccess() { return windowAccess_; }
    const WindowAccess& windowAccess() const { return windowAccess_; }

    // MARK: plain state
    // The running restore, test move or undo.
    TaskSlot& operation() { return operation_; }
    // What this build says about itself: its version and the support address.
    const BuildInfo& build() const { return environment_.build; }
    // The desktop backend as the diagnostic report names it.
    const std::string& backendName() const { return environment_.backendName; }

    // MARK: derived state
    // What is open or under way now, for the features' rules of what stands in their way.
    WorkspaceSurroundings surroundings() const;
    // No setup editor, restore review or window-access help is open.
    bool canShowSettings() const;
    // A restore, move or dialog that an update must not interrupt.
    bool isWorkspaceBusyForUpdate() const;
    // Each screen has Desktops of its own, so that a window goes to a screen's own Desktop.
    bool screensHaveSeparateDesktops() const;

    // MARK: refresh and capture
    // Rebuilds the picture of window access, Desktop movement, screens and windows, keeps or
    // picks again the test move's window and destination, checks the current setup for changes
    // and, with `OnboardingPreview::renew`, renews the guide's preview on its save page.
    void refresh(OnboardingPreview preview);
    // Shows the screens and windows a running restore read, as a refresh would show them (the
    // test move's window and destination settled again), without reading anything itself. Home's
    // overview waits for the next setup check.
    void showRestoreReading(const std::vector<Display>& displays,
                            const std::vector<AppWindow>& windows);
    // Shows the screens a running restore read before a window's move; the windows wait for the
    // run's next reading of them.
    void showRestoreScreens(const std::vector<Display>& displays);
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

    // MARK: setups
    // Which live Desktops a restore of the setup would reuse on the connected screens, and how
    // many it would create, for the windows that are open now.
    DesktopRestorePlan desktopPlan(const SavedSetup& setup) const;
    // Writes latest-check.json from the current state; a failure only adds an activity entry.
    void saveReport();

public Q_SLOTS:
    // The connected screens changed: stop what runs and take a new picture shortly after.
    void screenParametersChanged();
    // A write took the data folder over in place of the one this model wrote into before (a
    // folder put at its path while the app ran): each file the app keeps there that the folder
    // lacks is written from what the model holds, so that the next start finds the setups, the
    // guide where it was left and the latest report there.
    void fillTakenOverDataFolder();

private:
    std::filesystem::path setupsFile() const;
    std::filesystem::path reportFile() const;

    platform::MonotonicClock& clock() { return environment_.backend.clock(); }
    // The model's own entries in the activity log.
    void add(std::string title, std::string detail, std::optional<bool> succeeded,
             std::optional<RestoreResult> result = std::nullopt) {
        status_.add(std::move(title), std::move(detail), succeeded, std::move(result));
    }
    Date now() const { return environment_.backend.clock().date(); }

    // Start-up
    // The services beside the features: the engine's helpers, the updater and the login items.
    void startServices();
    // The picture the start takes: the whole desktop, or only what the window shows first.
    void takeStartPicture();
    // The setup check, the updater and the screen observer start.
    void startWatching();
    // What a change of the user's switches sets off beyond storing them.
    void followPreferences();
    // What a change of one feature's state sets off in another.
    void followFeatures();
    void reportAppStarted();
    static QCoro::Task<void> followScreenChange(QPointer<WynfoldModel> model);

    // Refresh
    // Rebuilds the picture of window access, screens and windows, and keeps the test move's
    // window, without the setup check and the guide's preview: what a refresh reads first.
    void readPicture();
    // The part of the picture that reads no window: window access, Desktop movement and the
    // screens.
    void refreshAccessAndScreens();
    // The windows of the engine's last detailed inventory, with what it could not tell of their
    // browser profiles, and the test move's window and destination settled on them.
    void showWindows(std::vector<AppWindow> windows);

    Environment environment_;

    // Services
    std::unique_ptr<ChromeProfileResolver> chromeProfiles_; // outlives the engine that uses it
    std::unique_ptr<WindowEngine> engine_;
    std::unique_ptr<AppUpdates> appUpdates_;
    std::unique_ptr<UsageAnalytics> analytics_;
    std::unique_ptr<LoginItemService> ownLoginItems_; // when the environment gave none
    LoginItemService* loginItems_ = nullptr;
    Preferences preferences_;
    ModelHosts hosts_; // before the features that hold them
    MoveTest moveTest_;

    // Feature state
    DesktopPicture picture_;
    WorkStatus status_;
    FileSetupStore setupStore_;
    SetupLibrary library_;
    RestoreState restoreState_;
    Navigation navigation_;
    FeedbackForm feedback_;
    OnboardingFileStore onboardingStore_;
    GuideState guide_;
    WindowAccess windowAccess_;
    RestoreOverlayController restoreOverlay_;
    Restorer restorer_;
    ProfileReadingFollowUp profileReading_;

    // Flags and tasks
    bool firstPicturePending_ = false;
    TaskSlot operation_;
};

} // namespace wynfold
