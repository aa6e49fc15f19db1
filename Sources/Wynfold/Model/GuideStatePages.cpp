// The setup guide's page operations: Next and Back, the first save or the adoption of a saved
// setup, the test restore and Done, opening the guide again or putting it off, with what the
// pages read of them.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/DesktopPicture.h"
#include "Wynfold/Model/GuideState.h"
#include "Wynfold/Model/Navigation.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Guide/OnboardingSaveFailure.h"

namespace wynfold {

// Built anew from the picture on every call, so a caller that needs current answers refreshes it
// with `readDesktop` first, as `onboardingNext` and `saveOnboardingSetup` do.
OnboardingFacts GuideState::onboardingFacts() const {
    const auto& picture = services_.picture;
    return OnboardingFacts{.access = picture.hasAccessibility(),
                           .backend = picture.desktopBackendAvailable(),
                           .desktopCount = picture.desktopCount(),
                           .separateSpaces = services_.host.screensHaveSeparateSpaces(),
                           .screenCount = static_cast<std::int64_t>(picture.displays().size())};
}

bool GuideState::canSaveOnboarding() const {
    return OnboardingProgress::canSave(onboardingFacts());
}

bool GuideState::canAdvanceOnboarding() const {
    return onboarding().canAdvance(onboardingFacts());
}

bool GuideState::persistOrGoBackTo(const OnboardingProgress& before) {
    if (persistOnboarding())
        return true;
    // `persistOnboarding` stored the draft name in the record; the page and flags go back.
    auto restored = before;
    // Only the name is carried over: if `before` holds "Work" and the user has since typed "Desk",
    // the guide returns to its old page with "Desk".
    restored.draftName = onboarding().draftName;
    setOnboarding(std::move(restored));
    return false;
}

void GuideState::onboardingNext() {
    // Comes before the facts are taken, so that `advance` judges the refreshed picture and not the
    // one from when the page opened.
    services_.host.readDesktop(OnboardingPreview::renew);
    auto record = onboarding();
    record.advance(onboardingFacts(), today());
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void GuideState::onboardingBack() {
    if (services_.status.isBusy())
        return;
    auto record = onboarding();
    record.back();
    setOnboarding(std::move(record));
    // Cleared before the write, so that a storage error from `persistOnboarding` stays visible.
    setOnboardingError(std::nullopt);
    (void)persistOnboarding();
}

void GuideState::showOnboardingAccess() {
    auto record = onboarding();
    record.showAccess();
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

// Checks in turn the desktop's requirements, the presence of a preview and the save itself; each
// failure sets its own sentence in `onboardingError`, and only a successful save moves the record
// on through `setupSaved`.
void GuideState::saveOnboardingSetup() {
    auto& analytics = services_.analytics;
    setOnboardingError(std::nullopt);
    recordEvent(OnboardingEvent::Kind::saveAttempted);
    // A copy taken before the refresh, so the save is checked against the windows the user was
    // shown even if the capture changes meanwhile.
    const auto previewed = onboardingCapture();
    services_.host.readDesktop(OnboardingPreview::keep);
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
    const auto saved = services_.host.saveSetup(*previewed);
    if (saved) {
        auto record = onboarding();
        record.setupSaved(saved->id, static_cast<std::int64_t>(saved->assignments.size()),
                          OnboardingProgress::SetupOrigin::saved, today());
        setOnboarding(std::move(record));
        (void)persistOnboarding();
        return;
    }
    // The reported reason is worked out from the capture the user saw and the one held after the
    // refused save, while the user reads the host's own sentence.
    recordEvent(OnboardingEvent::Kind::saveFailed);
    (void)analytics.enqueue(
        WynfoldAnalyticsEvent::onboardingSaveFailed,
        {{"reason", onboardingSaveFailureReason(*previewed, onboardingCapture())}});
    setOnboardingError(saved.error());
    (void)persistOnboarding();
}

// Takes the same `setupSaved` step as a first save, told apart by the origin `existing`; no save
// attempt is recorded, since the setup is already stored.
void GuideState::useExistingSetup(const SavedSetup& setup) {
    auto record = onboarding();
    record.setupSaved(setup.id, static_cast<std::int64_t>(setup.assignments.size()),
                      OnboardingProgress::SetupOrigin::existing, today());
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void GuideState::tryFirstRestore() {
    const auto setup = onboardingSetup();
    if (!setup || services_.status.isBusy())
        return;
    setOnboardingError(std::nullopt);
    // Set only for a refusal with a sentence: assigning an empty one would wipe a storage error
    // that `claimTestRestore` raised during this call.
    if (auto refusal = services_.host.startTestRestore(*setup))
        setOnboardingError(std::move(refusal));
}

void GuideState::finishOnboarding() {
    if (services_.status.isBusy())
        return;
    const auto before = onboarding();
    auto record = before;
    record.finish(setupIDs(), today());
    setOnboarding(std::move(record));
    // Home is shown only after `persistOnboarding` succeeds; otherwise the guide returns to where
    // it was, with the storage error showing.
    if (!persistOrGoBackTo(before))
        return;
    services_.navigation.setSelectedSection(AppSection::home);
    // Finishing a guide that was already completed is not reported again.
    if (!before.completedAt() && onboarding().completedAt())
        (void)services_.analytics.enqueue(WynfoldAnalyticsEvent::onboardingCompleted,
                                          nlohmann::json::object());
}

void GuideState::showSetupGuide() {
    if (services_.status.isBusy())
        return;
    services_.navigation.setSelectedSection(AppSection::setups);
    auto guide = onboarding();
    guide.resume(today());
    setOnboarding(std::move(guide));
    setOnboardingError(std::nullopt);
    // The event follows only a successful `persistOnboarding`; its step is read after `resume`, so
    // a finished guide that starts again reports its welcome page.
    if (persistOnboarding())
        (void)services_.analytics.enqueue(WynfoldAnalyticsEvent::onboardingResumed,
                                          {{"step", rawValue(onboarding().step())}});
    services_.host.readDesktop(OnboardingPreview::renew);
}

void GuideState::deferOnboarding() {
    if (services_.status.isBusy())
        return;
    // Kept whole so that a failed write brings the guide back at the same page; the error sentence
    // set by `persistOnboarding` remains.
    const auto before = onboarding();
    auto guide = before;
    guide.deferFlow(today());
    setOnboarding(std::move(guide));
    if (!persistOrGoBackTo(before))
        return;
    (void)services_.analytics.enqueue(WynfoldAnalyticsEvent::onboardingDeferred,
                                      {{"step", rawValue(onboarding().step())}});
}

std::optional<SavedSetup> GuideState::onboardingPreview() const {
    const auto& capture = onboardingCapture();
    if (!capture || capture->assignments.empty())
        return std::nullopt;
    auto preview = SavedSetup::created(services_.host.draftName(), capture->assignments, today());
    preview.screens = services_.picture.connectedScreens();
    return preview;
}

std::optional<SavedSetup> GuideState::onboardingSetup() const {
    const auto& id = onboarding().savedSetupID();
    if (!id)
        return std::nullopt;
    if (const auto* setup = services_.host.setups().find(*id))
        return *setup;
    // The record can name a setup that is not in the list; it then counts as no setup, and
    // `tryFirstRestore` does nothing.
    return std::nullopt;
}

} // namespace wynfold
