// The setup guide's page operations: Next and Back, the first save or the adoption of a saved
// setup, the test restore and Done, opening the guide again or putting it off, with what the
// pages read of them.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/Navigation.h"
#include "Wynfold/Model/ReadingScope.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Guide/OnboardingSaveFailure.h"

namespace wynfold {

OnboardingFacts GuideState::onboardingFacts() const {
    const auto& picture = inputs_.picture;
    return OnboardingFacts{.access = picture.hasAccessibility(),
                           .backend = picture.desktopBackendAvailable(),
                           .desktopCount = picture.desktopCount(),
                           .separateSpaces = inputs_.screensHaveSeparateSpaces(),
                           .screenCount = static_cast<std::int64_t>(picture.displays().size())};
}

bool GuideState::canSaveOnboarding() const {
    const WorkspaceQuestionAsked asked;
    return OnboardingProgress::canSave(onboardingFacts());
}

bool GuideState::canAdvanceOnboarding() const {
    return onboarding_.canAdvance(onboardingFacts());
}

bool GuideState::persistOrGoBackTo(const OnboardingProgress& before) {
    if (persistOnboarding())
        return true;
    // `persistOnboarding` stored the draft name in the record; the page and flags go back.
    auto restored = before;
    restored.draftName = onboarding_.draftName;
    setOnboarding(std::move(restored));
    return false;
}

void GuideState::onboardingNext() {
    inputs_.refresh(OnboardingPreview::renew);
    auto record = onboarding_;
    record.advance(onboardingFacts(), today());
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void GuideState::onboardingBack() {
    if (inputs_.status.isBusy())
        return;
    auto record = onboarding_;
    record.back();
    setOnboarding(std::move(record));
    setOnboardingError(std::nullopt);
    (void)persistOnboarding();
}

void GuideState::showOnboardingAccess() {
    auto record = onboarding_;
    record.showAccess();
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void GuideState::saveOnboardingSetup() {
    auto& analytics = inputs_.analytics;
    setOnboardingError(std::nullopt);
    recordEvent(OnboardingEvent::Kind::saveAttempted);
    const auto previewed = onboardingCapture_;
    inputs_.refresh(OnboardingPreview::keep);
    if (!canSaveOnboarding()) {
        recordEvent(OnboardingEvent::Kind::saveFailed);
        (void)analytics.enqueue(WynfoldAnalyticsEvent::onboardingSaveFailed,
                                {{"reason", "requirements"}});
        setOnboardingError("Review window access and screen settings, then try again.");
        (void)persistOnboarding();
        return;
    }
    if (!previewed) {
        setOnboardingError("Review the window preview, then save your setup.");
        return;
    }
    const auto saved = inputs_.saveSetup(*previewed);
    if (saved) {
        auto record = onboarding_;
        record.setupSaved(saved->id, static_cast<std::int64_t>(saved->assignments.size()),
                          OnboardingProgress::SetupOrigin::saved, today());
        setOnboarding(std::move(record));
        (void)persistOnboarding();
        return;
    }
    recordEvent(OnboardingEvent::Kind::saveFailed);
    (void)analytics.enqueue(
        WynfoldAnalyticsEvent::onboardingSaveFailed,
        {{"reason", onboardingSaveFailureReason(*previewed, onboardingCapture_)}});
    setOnboardingError(saved.error());
    (void)persistOnboarding();
}

void GuideState::useExistingSetup(const SavedSetup& setup) {
    auto record = onboarding_;
    record.setupSaved(setup.id, static_cast<std::int64_t>(setup.assignments.size()),
                      OnboardingProgress::SetupOrigin::existing, today());
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void GuideState::tryFirstRestore() {
    auto& status = inputs_.status;
    const auto setup = onboardingSetup();
    if (!setup || status.isBusy())
        return;
    setOnboardingError(std::nullopt);
    inputs_.testRestore(*setup);
    if (status.lastError()) {
        setOnboardingError(status.lastError());
        status.setLastError(std::nullopt);
    }
}

void GuideState::finishOnboarding() {
    if (inputs_.status.isBusy())
        return;
    const auto before = onboarding_;
    auto record = before;
    record.finish(setupIDs(), today());
    setOnboarding(std::move(record));
    if (!persistOrGoBackTo(before))
        return;
    inputs_.navigation.setSelectedSection(AppSection::home);
    if (!before.completedAt() && onboarding_.completedAt())
        (void)inputs_.analytics.enqueue(WynfoldAnalyticsEvent::onboardingCompleted,
                                        nlohmann::json::object());
}

void GuideState::showSetupGuide() {
    if (inputs_.status.isBusy())
        return;
    inputs_.navigation.setSelectedSection(AppSection::setups);
    auto guide = onboarding_;
    guide.resume(today());
    setOnboarding(std::move(guide));
    setOnboardingError(std::nullopt);
    if (persistOnboarding())
        (void)inputs_.analytics.enqueue(WynfoldAnalyticsEvent::onboardingResumed,
                                        {{"step", rawValue(onboarding_.step())}});
    inputs_.refresh(OnboardingPreview::renew);
}

void GuideState::deferOnboarding() {
    if (inputs_.status.isBusy())
        return;
    const auto before = onboarding_;
    auto guide = before;
    guide.deferFlow(today());
    setOnboarding(std::move(guide));
    if (!persistOrGoBackTo(before))
        return;
    (void)inputs_.analytics.enqueue(WynfoldAnalyticsEvent::onboardingDeferred,
                                    {{"step", rawValue(onboarding_.step())}});
}

std::optional<SavedSetup> GuideState::onboardingPreview() const {
    const WorkspaceQuestionAsked asked;
    if (!onboardingCapture_ || onboardingCapture_->assignments.empty())
        return std::nullopt;
    auto preview =
        SavedSetup::created(inputs_.draftName(), onboardingCapture_->assignments, today());
    preview.screens = inputs_.picture.connectedScreens();
    return preview;
}

std::optional<SavedSetup> GuideState::onboardingSetup() const {
    const WorkspaceQuestionAsked asked;
    const auto& id = onboarding_.savedSetupID();
    if (!id)
        return std::nullopt;
    if (const auto* setup = inputs_.setups().find(*id))
        return *setup;
    return std::nullopt;
}

} // namespace wynfold
