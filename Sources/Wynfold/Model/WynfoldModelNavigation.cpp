// The menu commands that open the setup guide again or put it off.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

void WynfoldModel::showSetupGuide() {
    if (status_.isBusy())
        return;
    navigation_.setSelectedSection(AppSection::setups);
    auto guide = guide_.onboarding();
    guide.resume(now());
    guide_.setOnboarding(std::move(guide));
    guide_.setOnboardingError(std::nullopt);
    if (persistOnboarding())
        (void)analytics_->enqueue(WynfoldAnalyticsEvent::onboardingResumed,
                                  {{"step", rawValue(guide_.onboarding().step())}});
    refresh(OnboardingPreview::renew);
}

void WynfoldModel::deferOnboarding() {
    if (status_.isBusy())
        return;
    const auto before = guide_.onboarding();
    auto guide = before;
    guide.deferFlow(now());
    guide_.setOnboarding(std::move(guide));
    if (!persistOnboarding()) {
        // `persistOnboarding` stored the draft name in the record; the page and flags go back.
        auto restored = before;
        restored.draftName = guide_.onboarding().draftName;
        guide_.setOnboarding(std::move(restored));
        return;
    }
    (void)analytics_->enqueue(WynfoldAnalyticsEvent::onboardingDeferred,
                              {{"step", rawValue(guide_.onboarding().step())}});
}

} // namespace wynfold
