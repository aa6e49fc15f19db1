// The setup guide's page operations: Next and Back, the first save or the adoption of a saved
// setup, the test restore and Done, with what the pages read of them.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Guide/OnboardingSaveFailure.h"

namespace wynfold {

std::set<UUID> WynfoldModel::setupIDs() const {
    std::set<UUID> ids;
    for (const auto& setup : setups_)
        ids.insert(setup.id);
    return ids;
}

void WynfoldModel::reconcileGuideWithSetups() {
    // Only a lost setup is repaired here: a test restore that runs while its own run rewrites
    // setups.json must stay running.
    const auto& saved = onboarding_.savedSetupID();
    if (!saved || setupIDs().contains(*saved))
        return;
    auto record = onboarding_;
    record.reconcile(setupIDs());
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void WynfoldModel::onboardingNext() {
    refresh(OnboardingPreview::renew);
    auto record = onboarding_;
    record.advance(onboardingFacts(), now());
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void WynfoldModel::onboardingBack() {
    if (isBusy_)
        return;
    auto record = onboarding_;
    record.back();
    setOnboarding(std::move(record));
    setOnboardingError(std::nullopt);
    (void)persistOnboarding();
}

void WynfoldModel::showOnboardingAccess() {
    auto record = onboarding_;
    record.showAccess();
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void WynfoldModel::saveOnboardingSetup() {
    setOnboardingError(std::nullopt);
    auto attempt = onboarding_;
    attempt.record(OnboardingEvent::Kind::saveAttempted, now());
    setOnboarding(std::move(attempt));
    const auto previewed = onboardingCapture_;
    refresh(OnboardingPreview::keep);
    if (!canSaveOnboarding()) {
        auto failed = onboarding_;
        failed.record(OnboardingEvent::Kind::saveFailed, now());
        setOnboarding(std::move(failed));
        (void)analytics_->enqueue(WynfoldAnalyticsEvent::onboardingSaveFailed,
                                  {{"reason", "requirements"}});
        setOnboardingError("Review window access and screen settings, then try again.");
        (void)persistOnboarding();
        return;
    }
    if (!previewed) {
        setOnboardingError("Review the window preview, then save your setup.");
        return;
    }
    if (const auto saved = saveSetup(std::nullopt, std::nullopt, previewed)) {
        auto record = onboarding_;
        record.setupSaved(saved->id, static_cast<std::int64_t>(saved->assignments.size()),
                          OnboardingProgress::SetupOrigin::saved, now());
        setOnboarding(std::move(record));
        (void)persistOnboarding();
        return;
    }
    auto failed = onboarding_;
    failed.record(OnboardingEvent::Kind::saveFailed, now());
    setOnboarding(std::move(failed));
    (void)analytics_->enqueue(
        WynfoldAnalyticsEvent::onboardingSaveFailed,
        {{"reason", onboardingSaveFailureReason(*previewed, onboardingCapture_)}});
    setOnboardingError(lastError_);
    setLastError(std::nullopt);
    (void)persistOnboarding();
}

void WynfoldModel::useExistingSetup(const SavedSetup& setup) {
    auto record = onboarding_;
    record.setupSaved(setup.id, static_cast<std::int64_t>(setup.assignments.size()),
                      OnboardingProgress::SetupOrigin::existing, now());
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void WynfoldModel::tryFirstRestore() {
    const auto setup = onboardingSetup();
    if (!setup || isBusy_)
        return;
    setOnboardingError(std::nullopt);
    restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::onboarding);
    if (lastError_) {
        setOnboardingError(lastError_);
        setLastError(std::nullopt);
    }
}

void WynfoldModel::finishOnboarding() {
    if (isBusy_)
        return;
    const auto before = onboarding_;
    auto record = before;
    record.finish(setupIDs(), now());
    setOnboarding(std::move(record));
    if (!persistOnboarding()) {
        auto restored = before;
        restored.draftName = onboarding_.draftName;
        setOnboarding(std::move(restored));
        return;
    }
    setSelectedSection(AppSection::home);
    if (!before.completedAt() && onboarding_.completedAt())
        (void)analytics_->enqueue(WynfoldAnalyticsEvent::onboardingCompleted,
                                  nlohmann::json::object());
}

std::optional<SavedSetup> WynfoldModel::onboardingPreview() const {
    if (!onboardingCapture_ || onboardingCapture_->assignments.empty())
        return std::nullopt;
    auto preview = SavedSetup::created(setupName_, onboardingCapture_->assignments, now());
    preview.screens = connectedScreens();
    return preview;
}

std::optional<SavedSetup> WynfoldModel::onboardingSetup() const {
    const auto& id = onboarding_.savedSetupID();
    if (!id)
        return std::nullopt;
    for (const auto& setup : setups_)
        if (setup.id == *id)
            return setup;
    return std::nullopt;
}

bool WynfoldModel::canAdvanceOnboarding() const {
    return onboarding_.canAdvance(onboardingFacts());
}

} // namespace wynfold
