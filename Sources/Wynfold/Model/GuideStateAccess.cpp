// The guide's part in window access: the user's request for it, and the answer kept in the
// guide's record.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/WorkStatus.h"

namespace wynfold {

void GuideState::requestAccessibility() {
    services_.analytics.enqueue(WynfoldAnalyticsEvent::permissionRequested,
                                nlohmann::json::object());
    setPermissionRequested(true);
    recordEvent(OnboardingEvent::Kind::permissionRequested);
    persistOnboarding();
    services_.host.askSystemForAccess();
    openPermissions();
}

void GuideState::openPermissions() {
    // Window access comes from the window manager here: its settings are where to look.
    if (!openWorkspaceSettings())
        setPermissionError(
            "Open your desktop’s settings and check that its window manager is running.");
    services_.status.say("Allow window access.");
    services_.host.watchWindowAccess();
}

void GuideState::windowAccessChanged(bool trusted) {
    // Read before the grant is logged, which clears the record's pending flag.
    const bool wasRequested =
        permissionRequested() || onboarding().permissionRequestPending().value_or(false);
    recordEvent(trusted ? OnboardingEvent::Kind::permissionAllowed
                        : OnboardingEvent::Kind::permissionMissing);
    persistOnboarding();
    if (!trusted)
        return;
    if (wasRequested)
        services_.analytics.enqueue(WynfoldAnalyticsEvent::permissionGranted,
                                    nlohmann::json::object());
    setPermissionError(std::nullopt);
    setPermissionRequested(false);
}

} // namespace wynfold
