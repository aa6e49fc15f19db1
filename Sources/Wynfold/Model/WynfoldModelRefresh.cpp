// Turning the live desktop into model state: the picture of screens, Desktops and windows that
// every view reads, and the capture of the live windows that a save writes.
#include "Wynfold/Engine/WorkspaceLaunchSources.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Setups/CapturedAssignment.h"
#include "WynfoldCore/Text/PlainTextOrder.h"
#include "WynfoldSystem/WindowSpaceMove.h"

#include <algorithm>

namespace wynfold {

void WynfoldModel::refresh(OnboardingPreview preview) {
    // The screens, the windows and the setup check all come from one reading of the desktop,
    // taken now: what the user asked for acts on what is on screen.
    const auto hold = environment_.backend.holdFreshReading();
    readPicture();
    library_.refreshSetupChanges();
    const bool previewWaits =
        preview == OnboardingPreview::renew && guide_.onboarding().isPresented() &&
        guide_.onboarding().step() == OnboardingStep::save && !status_.isBusy();
    if (!previewWaits)
        return;
    if (picture_.hasAccessibility() && picture_.desktopBackendAvailable())
        guide_.renewPreview(captureSetup());
    else
        guide_.renewPreview(std::nullopt);
}

void WynfoldModel::readPicture() {
    const auto hold = environment_.backend.holdReading();
    refreshAccessAndScreens();
    auto inventory = engine_->windowInventory(
        {.includeAccessibilityDetails = true, .includeExcludedCandidates = false});
    showWindows(inventory ? std::move(*inventory) : std::vector<AppWindow>());
    profileReading_.observe(!engine_->lastDetailedInventory().unverifiedCaptureApps.empty());
}

void WynfoldModel::showRestoreReading(const std::vector<Display>& displays,
                                      const std::vector<AppWindow>& windows) {
    showRestoreScreens(displays);
    showWindows(windows);
}

void WynfoldModel::showRestoreScreens(const std::vector<Display>& displays) {
    // The run asked for window access with its reading; Desktop movement and the shared Desktops
    // stay as the checks before the restore found them.
    picture_.readScreens({.displays = displays,
                          .desktopsShared = picture_.desktopsShared(),
                          .desktopMovement = picture_.desktopBackendAvailable()});
}

void WynfoldModel::showWindows(std::vector<AppWindow> windows) {
    const auto& unreadable = engine_->lastDetailedInventory().unreadableProfileApps;
    const auto& unidentified = engine_->lastDetailedInventory().unidentifiedProfileApps;
    picture_.readWindows({.windows = std::move(windows),
                          .unreadableProfileApps = {unreadable.begin(), unreadable.end()},
                          .unidentifiedProfileApps = {unidentified.begin(), unidentified.end()}});
    moveTest_.settle(picture_.windows(), picture_.displays(), probeBundleID);
}

void WynfoldModel::refreshAccessAndScreens() {
    windowAccess_.check();
    picture_.readScreens(
        {.displays = engine_->displays(),
         .desktopsShared = environment_.backend.screens().desktopChangesApplyToEveryScreen(),
         .desktopMovement = WSMoveBridgedIsAvailable()});
}

SetupCapture WynfoldModel::captureSetup() {
    SetupCapture capture;
    capture.omittedApps.assign(engine_->lastDetailedInventory().unavailableApps.begin(),
                               engine_->lastDetailedInventory().unavailableApps.end());
    std::ranges::sort(capture.omittedApps, PlainTextLess());
    for (const auto& window : picture_.windows()) {
        if (window.bundleID == probeBundleID)
            continue;
        if (window.bundleID == BrowserProfile::browserBundleID &&
            !engine_->isConfirmedStandard(window)) {
            capture.omittedApps.push_back(window.appName);
            continue;
        }
        std::optional<WindowSnapshot> snapshot;
        try {
            snapshot = engine_->snapshot(window);
        } catch (const WynfoldError&) {
            // Fullscreen, on every Desktop, or still being moved by the system: not saved, but
            // named, so the user learns why the window is missing.
            capture.omittedApps.push_back(window.appName);
            continue;
        }
        capture.assignments.push_back(capturedAssignment(window, *snapshot));
    }
    addLaunchCommands(capture.assignments, launchCommandSources(engine_->backend().workspace()));
    return capture;
}

} // namespace wynfold
