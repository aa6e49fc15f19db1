// The model's properties with their change effects, the activity log and the derived state.
#include "Wynfold/Model/WynfoldModel.h"

#include "Wynfold/Runtime/AssignAndNotify.h"
#include "WynfoldCore/Activity/ActivityLog.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Report/DiagnosticReport.h"
#include "WynfoldCore/Setups/SetupsFile.h"

#include <numeric>
#include <utility>

namespace wynfold {

WynfoldModel::~WynfoldModel() = default;

std::filesystem::path WynfoldModel::setupsFile() const {
    return environment_.dataFolder / SetupsFile::fileName;
}

std::filesystem::path WynfoldModel::onboardingFile() const {
    return environment_.dataFolder / OnboardingFile::fileName;
}

std::filesystem::path WynfoldModel::reportFile() const {
    return environment_.dataFolder / DiagnosticReport::fileName;
}

// MARK: properties with change effects

void WynfoldModel::followPreferences() {
    connect(&preferences_, &Preferences::shareUsageAnalyticsChanged, this, [this] {
        const bool shares = preferences_.shareUsageAnalytics();
        analytics_->setEnabled(shares);
        if (!shares)
            return;
        reportAppStarted();
        if (onboarding_.isPresented())
            analytics_->stepViewed(onboarding_.step());
    });
    connect(&preferences_, &Preferences::showRestoreAnimationChanged, this, [this] {
        if (!preferences_.showRestoreAnimation())
            restoreOverlay_.dismiss();
    });
}

void WynfoldModel::setIsBusy(bool value) {
    assignAndNotify(*this, isBusy_, value, &WynfoldModel::isBusyChanged);
    if (value)
        setSetupChangeTracker(SetupChangeTracker{});
}

void WynfoldModel::setSelectedSection(AppSection value) {
    const bool showsActivity = value == AppSection::activity;
    assignAndNotify(*this, selectedSection_, value, &WynfoldModel::selectedSectionChanged);
    if (!showsActivity)
        setRestoreDetails(std::nullopt);
}

void WynfoldModel::setSetupEditor(std::optional<SetupEditorRequest> value) {
    const auto oldID = setupEditor_ ? std::optional<UUID>(setupEditor_->id) : std::nullopt;
    const auto newID = value ? std::optional<UUID>(value->id) : std::nullopt;
    assignAndNotify(*this, setupEditor_, std::move(value), &WynfoldModel::setupEditorChanged);
    if (oldID == newID)
        return;
    setSetupUpdateCapture(std::nullopt);
    setSetupUpdatePreview(std::optional<SetupUpdatePreview>());
    setSetupUpdateError(std::nullopt);
}

void WynfoldModel::setRestoreProgress(std::optional<RestoreProgress> value) {
    assignAndNotify(*this, restoreProgress_, std::move(value),
                    &WynfoldModel::restoreProgressChanged);
    syncRestoreOverlay();
}

void WynfoldModel::updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) {
    if (!restoreProgress_)
        return;
    change(*restoreProgress_);
    Q_EMIT restoreProgressChanged();
    syncRestoreOverlay();
}

void WynfoldModel::setRestoreReview(std::shared_ptr<RestoreReviewSession> value) {
    if (value == restoreReview_)
        return;
    const auto previous = std::exchange(restoreReview_, std::move(value));
    if (previous) {
        QObject::disconnect(previous.get(), nullptr, this, nullptr);
        previous->cancel();
    }
    // The sheet reads the session's end too: "Check again" waits for the next request.
    if (restoreReview_)
        connect(restoreReview_.get(), &RestoreReviewSession::ended, this,
                &WynfoldModel::restoreReviewChanged);
    Q_EMIT restoreReviewChanged();
    syncRestoreOverlay();
}

void WynfoldModel::setCurrentSetupID(std::optional<UUID> value) {
    const bool differs = value != currentSetupID_;
    assignAndNotify(*this, currentSetupID_, value, &WynfoldModel::currentSetupIDChanged);
    (void)CurrentSetupSelection::store(value, environment_.defaults);
    if (differs)
        setSetupChangeTracker(SetupChangeTracker{});
}

// MARK: properties without change effects

void WynfoldModel::setDisplays(std::vector<Display> value) {
    assignAndNotify(*this, displays_, std::move(value), &WynfoldModel::displaysChanged);
}

void WynfoldModel::setWindows(std::vector<AppWindow> value) {
    assignAndNotify(*this, windows_, std::move(value), &WynfoldModel::windowsChanged);
}

void WynfoldModel::setUnreadableProfileApps(std::vector<std::string> value) {
    assignAndNotify(*this, unreadableProfileApps_, std::move(value),
                    &WynfoldModel::unreadableProfileAppsChanged);
}

void WynfoldModel::setSetups(std::vector<SavedSetup> value) {
    assignAndNotify(*this, setups_, std::move(value), &WynfoldModel::setupsChanged);
    // The guide must never point at a setup that is gone: its result page would be a dead end.
    reconcileGuideWithSetups();
}

void WynfoldModel::setHasAccessibility(bool value) {
    assignAndNotify(*this, hasAccessibility_, value, &WynfoldModel::hasAccessibilityChanged);
}

void WynfoldModel::setDesktopBackendAvailable(bool value) {
    assignAndNotify(*this, desktopBackendAvailable_, value,
                    &WynfoldModel::desktopBackendAvailableChanged);
}

void WynfoldModel::setLastStatus(std::string value) {
    assignAndNotify(*this, lastStatus_, std::move(value), &WynfoldModel::lastStatusChanged);
}

void WynfoldModel::setLastError(std::optional<std::string> value) {
    assignAndNotify(*this, lastError_, std::move(value), &WynfoldModel::lastErrorChanged);
}

void WynfoldModel::setSettingsSection(SettingsSection value) {
    assignAndNotify(*this, settingsSection_, value, &WynfoldModel::settingsSectionChanged);
}

void WynfoldModel::setShowsFeedback(bool value) {
    assignAndNotify(*this, showsFeedback_, value, &WynfoldModel::showsFeedbackChanged);
}

void WynfoldModel::setFeedbackDraft(FeedbackEmail value) {
    assignAndNotify(*this, feedbackDraft_, std::move(value), &WynfoldModel::feedbackDraftChanged);
}

void WynfoldModel::setFeedbackNotice(std::optional<std::string> value) {
    assignAndNotify(*this, feedbackNotice_, std::move(value), &WynfoldModel::feedbackNoticeChanged);
}

void WynfoldModel::setSetupUpdateCapture(std::optional<SetupCapture> value) {
    assignAndNotify(*this, setupUpdateCapture_, std::move(value),
                    &WynfoldModel::setupUpdateCaptureChanged);
}

void WynfoldModel::setSetupUpdatePreview(std::optional<SetupUpdatePreview> value) {
    assignAndNotify(*this, setupUpdatePreview_, std::move(value),
                    &WynfoldModel::setupUpdatePreviewChanged);
}

void WynfoldModel::setSetupUpdateError(std::optional<std::string> value) {
    assignAndNotify(*this, setupUpdateError_, std::move(value),
                    &WynfoldModel::setupUpdateErrorChanged);
}

void WynfoldModel::setRestoreDetails(std::optional<RestoreDetailsRequest> value) {
    assignAndNotify(*this, restoreDetails_, std::move(value), &WynfoldModel::restoreDetailsChanged);
}

void WynfoldModel::setRestoreResult(std::optional<RestoreResult> value) {
    assignAndNotify(*this, restoreResult_, std::move(value), &WynfoldModel::restoreResultChanged);
}

void WynfoldModel::setHomeScreens(std::vector<HomeScreen> value) {
    assignAndNotify(*this, homeScreens_, std::move(value), &WynfoldModel::homeScreensChanged);
}

void WynfoldModel::setSetupChangeTracker(SetupChangeTracker value) {
    assignAndNotify(*this, setupChangeTracker_, std::move(value),
                    &WynfoldModel::setupChangeTrackerChanged);
}

void WynfoldModel::setPreviousSetupComposition(std::optional<SavedSetup> value) {
    assignAndNotify(*this, previousSetupComposition_, std::move(value),
                    &WynfoldModel::previousSetupCompositionChanged);
}

void WynfoldModel::setMenuBarNotice(std::optional<std::string> value) {
    assignAndNotify(*this, menuBarNotice_, std::move(value), &WynfoldModel::menuBarNoticeChanged);
}

void WynfoldModel::setSetupName(std::string value) {
    assignAndNotify(*this, setupName_, std::move(value), &WynfoldModel::setupNameChanged);
}

void WynfoldModel::setSearch(std::string value) {
    assignAndNotify(*this, search_, std::move(value), &WynfoldModel::searchChanged);
}

void WynfoldModel::setOnboarding(OnboardingProgress value) {
    assignAndNotify(*this, onboarding_, std::move(value), &WynfoldModel::onboardingChanged);
}

void WynfoldModel::setShowPermissionHelp(bool value) {
    assignAndNotify(*this, showPermissionHelp_, value, &WynfoldModel::showPermissionHelpChanged);
}

void WynfoldModel::setPermissionRequested(bool value) {
    assignAndNotify(*this, permissionRequested_, value, &WynfoldModel::permissionRequestedChanged);
}

void WynfoldModel::setPermissionError(std::optional<std::string> value) {
    assignAndNotify(*this, permissionError_, std::move(value),
                    &WynfoldModel::permissionErrorChanged);
}

void WynfoldModel::setOnboardingError(std::optional<std::string> value) {
    assignAndNotify(*this, onboardingError_, std::move(value),
                    &WynfoldModel::onboardingErrorChanged);
}

void WynfoldModel::setOnboardingCapture(std::optional<SetupCapture> value) {
    assignAndNotify(*this, onboardingCapture_, std::move(value),
                    &WynfoldModel::onboardingCaptureChanged);
}

// MARK: activity log and derived state

void WynfoldModel::add(std::string title, std::string detail, std::optional<bool> succeeded,
                       std::optional<RestoreResult> restoreResult) {
    ActivityLog::insert(activity_, ActivityEntry{.id = UUID::random(),
                                                 .time = now(),
                                                 .title = std::move(title),
                                                 .detail = std::move(detail),
                                                 .succeeded = succeeded,
                                                 .restoreResult = std::move(restoreResult)});
    Q_EMIT activityChanged();
}

bool WynfoldModel::canShowSettings() const {
    return !setupEditor_ && !restoreReview_ && !showPermissionHelp_;
}

std::int64_t WynfoldModel::desktopCount() const {
    return std::accumulate(displays_.begin(), displays_.end(), std::int64_t{0},
                           [](std::int64_t sum, const Display& display) {
                               return sum + static_cast<std::int64_t>(display.desktops.size());
                           });
}

bool WynfoldModel::isWorkspaceBusyForUpdate() const {
    return isBusy_ || setupEditor_ || restoreReview_ || showPermissionHelp_ ||
           onboarding_.isPresented();
}

std::vector<SavedScreen> WynfoldModel::connectedScreens() const {
    std::vector<SavedScreen> screens;
    for (const auto& display : displays_)
        screens.push_back(
            SavedScreen{.id = display.id, .name = display.name, .isBuiltIn = display.isBuiltIn});
    return screens;
}

// MARK: overlay

void WynfoldModel::syncRestoreOverlay() {
    if (!preferences_.showRestoreAnimation()) {
        restoreOverlay_.dismiss();
        return;
    }
    if (!restoreProgress_) {
        restoreOverlay_.finish(restoreResult_);
        return;
    }
    restoreOverlay_.update(*restoreProgress_, restoreReview_ != nullptr);
}

} // namespace wynfold
