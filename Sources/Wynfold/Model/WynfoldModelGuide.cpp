// What the model does for the setup guide and window access: loading and writing the guide's
// record, mirroring the system's window-access answer, and waiting for a grant.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Storage/UnreadableFileKeeping.h"

#include <QCoreApplication>

namespace wynfold {

void WynfoldModel::loadOnboarding() {
    auto stored = OnboardingFile::read(onboardingFile());
    auto record = onboarding_;
    if (!stored) {
        setOnboardingError(stored.error().description());
        onboardingFileUnreadable_ = true;
    } else if (*stored) {
        record = std::move(**stored);
        if (record.isPresented() && !record.completedAt()) {
            // The event names the page as stored, before the repair below moves it.
            const auto step = record.step();
            record.record(OnboardingEvent::Kind::resumed, now());
            analytics_->enqueue(WynfoldAnalyticsEvent::onboardingResumed,
                                {{"step", rawValue(step)}});
        }
    }
    record.reconcile(setupIDs());
    setSetupName(record.draftName);
    setOnboarding(std::move(record));
}

bool WynfoldModel::persistOnboarding() {
    auto record = onboarding_;
    record.draftName = setupName_;
    setOnboarding(record);
    if (onboardingFileUnreadable_) {
        // Replacing the file the guide could not resume from waits until the guide has said
        // so; then the old file is kept beside the new one.
        if (!onboardingPageViewed_)
            return true;
        if (!keepUnreadableFile(onboardingFile())) {
            setOnboardingError(
                OnboardingFileError{OnboardingFileError::Kind::unwritable, {}}.description());
            return false;
        }
        onboardingFileUnreadable_ = false;
    }
    const auto written = OnboardingFile::write(record, onboardingFile());
    if (!written)
        setOnboardingError(written.error().description());
    return written.ok();
}

void WynfoldModel::onboardingViewed() {
    onboardingPageViewed_ = true;
    auto record = onboarding_;
    record.record(OnboardingEvent::Kind::viewed, now());
    setOnboarding(std::move(record));
    persistOnboarding();
    analytics_->stepViewed(onboarding_.step());
    if (onboarding_.step() == OnboardingStep::save)
        refresh(OnboardingPreview::renew);
}

void WynfoldModel::checkPermissionStatus() {
    const bool trusted = environment_.backend.accessibility().isProcessTrusted();
    if (trusted == hasAccessibility_)
        return;
    setHasAccessibility(trusted);
    // Read before the grant is logged, which clears the record's pending flag.
    const bool wasRequested =
        permissionRequested_ || onboarding_.permissionRequestPending().value_or(false);
    auto record = onboarding_;
    record.record(trusted ? OnboardingEvent::Kind::permissionAllowed
                          : OnboardingEvent::Kind::permissionMissing,
                  now());
    setOnboarding(std::move(record));
    persistOnboarding();
    if (trusted) {
        if (wasRequested)
            analytics_->enqueue(WynfoldAnalyticsEvent::permissionGranted, nlohmann::json::object());
        setPermissionError(std::nullopt);
        setPermissionRequested(false);
        setLastStatus("Window access confirmed by this desktop environment.");
        return;
    }
    operation_.cancel();
    setRestoreReview(nullptr);
    setLastStatus("Window access was removed. Enable it to move windows again.");
}

void WynfoldModel::watchPermissionRequest() {
    permissionWatcher_.start();
}

bool WynfoldModel::watchedPermissionCheck() {
    checkPermissionStatus();
    if (!hasAccessibility_)
        return false;
    refresh(OnboardingPreview::renew);
    return true;
}

void WynfoldModel::setDesktopShortcuts(DesktopShortcuts* shortcuts) {
    desktopShortcuts_ = shortcuts ? shortcuts : &noDesktopShortcuts_;
}

void WynfoldModel::copyAppPath() {
    const auto path = QCoreApplication::applicationFilePath().toStdString();
    if (!desktopShortcuts_->copyText(path)) {
        setPermissionError("Could not copy the app path. The program is at " + path + ".");
        return;
    }
    setPermissionError("App path copied. In the file picker, press Ctrl+L and paste it.");
}

void WynfoldModel::revealCurrentApp() {
    (void)desktopShortcuts_->revealFile(QCoreApplication::applicationFilePath().toStdString());
}

bool WynfoldModel::canOpenWorkspaceOverview() const {
    return desktopShortcuts_->canOpenWorkspaceOverview();
}

bool WynfoldModel::canOpenWorkspaceSettings() const {
    return desktopShortcuts_->canOpenWorkspaceSettings();
}

void WynfoldModel::openWorkspaceOverview() {
    (void)desktopShortcuts_->openWorkspaceOverview();
}

void WynfoldModel::openWorkspaceSettings() {
    (void)desktopShortcuts_->openWorkspaceSettings();
}

OnboardingFacts WynfoldModel::onboardingFacts() const {
    return OnboardingFacts{.access = hasAccessibility_,
                           .backend = desktopBackendAvailable_,
                           .desktopCount = desktopCount(),
                           .separateSpaces =
                               environment_.backend.screens().screensHaveSeparateSpaces(),
                           .screenCount = static_cast<std::int64_t>(displays_.size())};
}

bool WynfoldModel::canSaveOnboarding() const {
    return OnboardingProgress::canSave(onboardingFacts());
}

} // namespace wynfold
