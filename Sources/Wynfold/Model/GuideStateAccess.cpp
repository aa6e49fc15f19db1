// The guide's part in window access: asking for it, mirroring the system's answer in the
// guide's record, and watching for a grant.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/WorkStatus.h"

namespace wynfold {

void GuideState::requestAccessibility() {
    inputs_.analytics.enqueue(WynfoldAnalyticsEvent::permissionRequested, nlohmann::json::object());
    setPermissionRequested(true);
    recordEvent(OnboardingEvent::Kind::permissionRequested);
    persistOnboarding();
    inputs_.askSystemForAccess();
    openPermissions();
}

void GuideState::openPermissions() {
    // Window access comes from the window manager here: its settings are where to look.
    if (!openWorkspaceSettings())
        setPermissionError(
            "Open your desktop’s settings and check that its window manager is running.");
    inputs_.status.setLastStatus("Allow window access.");
    watchPermissionRequest();
}

void GuideState::checkPermissionStatus() {
    const bool trusted = inputs_.accessTrusted();
    if (trusted == inputs_.picture.hasAccessibility())
        return;
    inputs_.accessChanged(trusted);
    // Read before the grant is logged, which clears the record's pending flag.
    const bool wasRequested =
        permissionRequested_ || onboarding_.permissionRequestPending().value_or(false);
    recordEvent(trusted ? OnboardingEvent::Kind::permissionAllowed
                        : OnboardingEvent::Kind::permissionMissing);
    persistOnboarding();
    auto& status = inputs_.status;
    if (trusted) {
        if (wasRequested)
            inputs_.analytics.enqueue(WynfoldAnalyticsEvent::permissionGranted,
                                      nlohmann::json::object());
        setPermissionError(std::nullopt);
        setPermissionRequested(false);
        status.setLastStatus("Window access confirmed by this desktop environment.");
        return;
    }
    inputs_.accessRemoved();
    status.setLastStatus("Window access was removed. Enable it to move windows again.");
}

void GuideState::watchPermissionRequest() {
    permissionWatcher_.start();
}

bool GuideState::watchedPermissionCheck() {
    checkPermissionStatus();
    if (!inputs_.picture.hasAccessibility())
        return false;
    inputs_.refresh(OnboardingPreview::renew);
    return true;
}

} // namespace wynfold
