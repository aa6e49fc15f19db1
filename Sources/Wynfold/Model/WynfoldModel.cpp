// What one feature's change sets off in another, the activity log and the derived state.
#include "Wynfold/Model/WynfoldModel.h"

#include "Wynfold/Analytics/UsageAnalytics.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Report/DiagnosticReport.h"
#include "WynfoldCore/Setups/SetupsFile.h"

#include <utility>

namespace wynfold {

WynfoldModel::~WynfoldModel() = default;

std::filesystem::path WynfoldModel::setupsFile() const {
    return environment_.dataFolder / SetupsFile::fileName;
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
        if (guide_.onboarding().isPresented())
            analytics_->stepViewed(guide_.onboarding().step());
    });
    connect(&preferences_, &Preferences::showRestoreAnimationChanged, this, [this] {
        if (!preferences_.showRestoreAnimation())
            restoreOverlay_.dismiss();
    });
}

void WynfoldModel::followFeatures() {
    // A restore, test move or undo moves windows on purpose: the change tracking starts over.
    connect(&status_, &WorkStatus::workStarted, this, [this] { library_.restartChangeTracking(); });
    // The guide must never point at a setup that is gone: its result page would be a dead end.
    // A removal is the one change that takes a setup out of the list.
    connect(&library_, &SetupLibrary::setupRemoved, &guide_, &GuideState::setupRemoved);
    connect(&restoreState_, &RestoreState::restoreProgressChanged, this,
            &WynfoldModel::syncRestoreOverlay);
    connect(&restoreState_, &RestoreState::restoreReviewChanged, this,
            &WynfoldModel::syncRestoreOverlay);

    // A new answer about window access: the picture takes it first, then the guide's record.
    connect(&windowAccess_, &WindowAccess::accessChanged, this,
            [this](bool trusted) { picture_.readWindowAccess(trusted); });
    connect(&windowAccess_, &WindowAccess::accessChanged, &guide_,
            &GuideState::windowAccessChanged);
    // Without access, what moves windows stops and its review goes.
    connect(&windowAccess_, &WindowAccess::accessRemoved, this, [this] {
        operation_.cancel();
        restoreState_.closeReview();
    });
    connect(&windowAccess_, &WindowAccess::grantedWhileWatched, this,
            [this] { refresh(OnboardingPreview::renew); });

    // After a test move or undo: a new picture and a new report.
    connect(&moveTest_, &MoveTest::operationEnded, this, [this] {
        refresh(OnboardingPreview::renew);
        saveReport();
    });
    // A browser window's profile still being read: the windows are read again, unless a
    // restore, move or undo runs.
    connect(&profileReading_, &ProfileReadingFollowUp::readingDue, this, [this] {
        if (!status_.isBusy())
            refresh(OnboardingPreview::keep);
    });
}

// MARK: the data folder

void WynfoldModel::fillTakenOverDataFolder() {
    const auto lacks = [this](std::string_view name) {
        std::error_code error;
        return !std::filesystem::exists(
            std::filesystem::symlink_status(environment_.dataFolder / name, error));
    };
    // A write of the list may still be under way, and it goes into this folder too. No setups
    // and no file are the same to the next start: an empty list is not written.
    library_.settleSetupWrites();
    if (library_.setupsReadable() && !library_.setups().empty() && lacks(SetupsFile::fileName))
        if (const auto written = library_.persistSetups(library_.setups()); !written)
            status_.alert("Could not save your setups into " + environment_.dataFolder.string() +
                          ". " + written.error().reason());
    if (lacks(OnboardingFile::fileName))
        (void)guide_.persistOnboarding();
    if (lacks(DiagnosticReport::fileName))
        saveReport();
}

// MARK: derived state

WorkspaceSurroundings WynfoldModel::surroundings() const {
    return WorkspaceSurroundings{.isBusy = status_.isBusy(),
                                 .setupEditorOpen = library_.setupEditor().has_value(),
                                 .reviewOpen = restoreState_.restoreReview() != nullptr,
                                 .windowAccessHelpShown = guide_.showPermissionHelp(),
                                 .guidePresented = guide_.onboarding().isPresented(),
                                 .hasWindowAccess = picture_.hasAccessibility(),
                                 .desktopMovementAvailable = picture_.desktopBackendAvailable()};
}

bool WynfoldModel::canShowSettings() const {
    return !surroundings().sheetOpen();
}

bool WynfoldModel::isWorkspaceBusyForUpdate() const {
    return surroundings().anythingInTheWay();
}

bool WynfoldModel::screensHaveSeparateDesktops() const {
    return environment_.backend.screens().screensHaveSeparateSpaces();
}

// MARK: overlay

void WynfoldModel::syncRestoreOverlay() {
    if (!preferences_.showRestoreAnimation()) {
        restoreOverlay_.dismiss();
        return;
    }
    if (!restoreState_.restoreProgress()) {
        restoreOverlay_.finish(restoreState_.restoreResult());
        return;
    }
    restoreOverlay_.update(*restoreState_.restoreProgress(),
                           restoreState_.restoreReview()
                               ? RestoreOverlayController::Review::open
                               : RestoreOverlayController::Review::closed);
}

} // namespace wynfold
