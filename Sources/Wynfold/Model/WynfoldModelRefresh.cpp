// Turning the live desktop into model state: the picture of screens, Desktops and windows that
// every view reads, and the capture of the live windows that a save writes.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Text/PlainTextOrder.h"
#include "WynfoldSystem/WindowSpaceMove.h"

#include <algorithm>

namespace wynfold {

void WynfoldModel::refresh(OnboardingPreview preview) {
    refreshAccessAndScreens();
    auto inventory = engine_->windowInventory(
        {.includeAccessibilityDetails = true, .includeExcludedCandidates = false});
    setWindows(inventory ? std::move(*inventory) : std::vector<AppWindow>());
    const auto& unreadable = engine_->lastDetailedInventory().unreadableProfileApps;
    setUnreadableProfileApps({unreadable.begin(), unreadable.end()});
    settleTestMoveSelection();
    refreshSetupChanges();
    const bool previewWaits = preview == OnboardingPreview::renew && onboarding_.isPresented() &&
                              onboarding_.step() == OnboardingStep::save && !isBusy_;
    if (!previewWaits)
        return;
    if (hasAccessibility_ && desktopBackendAvailable_)
        setOnboardingCapture(captureSetup());
    else
        setOnboardingCapture(std::nullopt);
}

void WynfoldModel::refreshAccessAndScreens() {
    checkPermissionStatus();
    setDesktopBackendAvailable(WSMoveBridgedIsAvailable());
    setDisplays(engine_->displays());
}

void WynfoldModel::settleTestMoveSelection() {
    const auto withID = [](std::uint32_t id) {
        return [id](const AppWindow& window) { return window.id == id; };
    };
    if (!selectedWindowID_ || std::ranges::none_of(windows_, withID(*selectedWindowID_))) {
        const auto probe =
            std::ranges::find(windows_, std::string(probeBundleID), &AppWindow::bundleID);
        if (probe != windows_.end())
            setSelectedWindowID(probe->id);
        else if (!windows_.empty())
            setSelectedWindowID(windows_.front().id);
        else
            setSelectedWindowID(std::nullopt);
    }

    const auto isConnectedDesktop = [this](std::uint64_t spaceID) {
        return std::ranges::any_of(displays_, [spaceID](const Display& display) {
            return std::ranges::any_of(display.desktops, [spaceID](const Desktop& desktop) {
                return desktop.id == spaceID;
            });
        });
    };
    if (destinationID_ && isConnectedDesktop(*destinationID_))
        return;
    // The destination is any Desktop other than the one the selected window is on.
    std::optional<std::uint64_t> selectedSpace;
    if (selectedWindowID_) {
        const auto selected = std::ranges::find_if(windows_, withID(*selectedWindowID_));
        if (selected != windows_.end() && !selected->spaces.empty())
            selectedSpace = selected->spaces.front();
    }
    for (const auto& display : displays_) {
        for (const auto& desktop : display.desktops) {
            if (desktop.id != selectedSpace) {
                setDestinationID(desktop.id);
                return;
            }
        }
    }
    setDestinationID(std::nullopt);
}

SetupCapture WynfoldModel::captureSetup() {
    SetupCapture capture;
    capture.omittedApps.assign(engine_->lastDetailedInventory().unavailableApps.begin(),
                               engine_->lastDetailedInventory().unavailableApps.end());
    std::ranges::sort(capture.omittedApps, PlainTextLess());
    for (const auto& window : windows_) {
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
        const auto& frame = snapshot->window.frame;
        capture.assignments.push_back(SavedAssignment{
            .id = window.id,
            .pid = window.pid,
            .bundleID = window.bundleID,
            .appName = window.appName,
            .launchDate = window.launchDate,
            .displayID = snapshot->display.id,
            .desktopIndex = snapshot->desktop.index,
            .desktopID = snapshot->desktop.id,
            .desktopUUID = snapshot->desktop.uuid,
            .desktopSessionID = snapshot->display.sessionID,
            .windowSize = frame.size,
            .windowPlacement =
                SavedWindowPlacement{.frame = frame, .usableFrame = snapshot->display.usableFrame},
            .windowTitle = window.readableTitle(),
            .windowIdentity = window.identity});
    }
    return capture;
}

} // namespace wynfold
