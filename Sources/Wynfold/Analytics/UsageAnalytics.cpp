#include "Wynfold/Analytics/UsageAnalytics.h"

#include "WynfoldCore/Analytics/AnalyticsPreferences.h"

namespace wynfold {

UsageAnalytics::UsageAnalytics(UserDefaults& defaults, bool distributionBuild,
                               std::function<Date()> now)
    : defaults_(defaults)
    , distributionBuild_(distributionBuild)
    , now_(std::move(now)) {
    if (distributionBuild_ && !AnalyticsPreferences::isEnabled(defaults_))
        resetLocalStorage();
}

bool UsageAnalytics::mayCapture() const {
    return AnalyticsPreferences::mayCapture(AnalyticsPreferences::isEnabled(defaults_),
                                            distributionBuild_);
}

void UsageAnalytics::resetLocalStorage() {
    // A failed write leaves the reset pending, and the next event tries again.
    (void)AnalyticsPreferences::didResetLocally(defaults_);
}

void UsageAnalytics::setEnabled(bool enabled) {
    (void)AnalyticsPreferences::setEnabled(enabled, defaults_);
    if (enabled)
        return;
    pending_.clear();
    viewedSteps_.clear();
    if (distributionBuild_)
        resetLocalStorage();
}

void UsageAnalytics::stepViewed(OnboardingStep step) {
    if (!mayCapture() || viewedSteps_.contains(step))
        return;
    if (enqueue(WynfoldAnalyticsEvent::onboardingStepViewed, {{"step", rawValue(step)}}))
        viewedSteps_.insert(step);
}

bool UsageAnalytics::enqueue(WynfoldAnalyticsEvent event, const nlohmann::json& properties) {
    if (!mayCapture())
        return false;
    if (AnalyticsPreferences::needsLocalReset(defaults_)) {
        resetLocalStorage();
        if (AnalyticsPreferences::needsLocalReset(defaults_))
            return false;
    }
    if (pending_.size() >= pendingLimit)
        return false;
    pending_.push_back({event, sanitized(event, properties), now_()});
    return true;
}

} // namespace wynfold
