// The menu commands that open a part of the app: the setup guide again or past it, and a
// restore's details.
#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

void WynfoldModel::showSetupGuide() {
    if (isBusy_)
        return;
    setSelectedSection(AppSection::setups);
    auto guide = onboarding_;
    guide.resume(now());
    setOnboarding(std::move(guide));
    setOnboardingError(std::nullopt);
    if (persistOnboarding())
        (void)analytics_->enqueue(WynfoldAnalyticsEvent::onboardingResumed,
                                  {{"step", rawValue(onboarding_.step())}});
    refresh(OnboardingPreview::renew);
}

void WynfoldModel::deferOnboarding() {
    if (isBusy_)
        return;
    const auto before = onboarding_;
    auto guide = before;
    guide.deferFlow(now());
    setOnboarding(std::move(guide));
    if (!persistOnboarding()) {
        // `persistOnboarding` stored the draft name in the record; the page and flags go back.
        auto restored = before;
        restored.draftName = onboarding_.draftName;
        setOnboarding(std::move(restored));
        return;
    }
    (void)analytics_->enqueue(WynfoldAnalyticsEvent::onboardingDeferred,
                              {{"step", rawValue(onboarding_.step())}});
}

void WynfoldModel::showRestoreDetails(const RestoreResult& result,
                                      std::optional<RestoreResultCategory> category) {
    setSelectedSection(AppSection::activity);
    setRestoreDetails(RestoreDetailsRequest{.result = result, .category = category});
}

} // namespace wynfold
