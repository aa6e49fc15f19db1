// The setup guide's page operations: Next and Back, the first save or the adoption of a saved
// setup, the test restore and Done, with what the pages read of them.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Guide/OnboardingSaveFailure.h"

namespace wynfold {

// The pages' buttons act on a copy of the guide's record, put it back and persist it, while the
// setups themselves stay in the library and the record holds just the id of the chosen one. That
// id can outlive its setup, which is why it is checked against the library's ids and looked up
// again for the test restore. Next and the first save refresh before they judge the requirements.
// Done puts the earlier record back when it cannot be written, whereas the other steps keep their
// change in memory.
std::set<UUID> WynfoldModel::setupIDs() const {
    std::set<UUID> ids;
    for (const auto& setup : library_.setups())
        ids.insert(setup.id);
    return ids;
}

void WynfoldModel::reconcileGuideWithSetups() {
    // Only a lost setup is repaired here: a test restore that runs while its own run rewrites
    // setups.json must stay running.
    const auto& saved = guide_.onboarding().savedSetupID();
    if (!saved || setupIDs().contains(*saved))
        return;
    auto record = guide_.onboarding();
    record.reconcile(setupIDs());
    guide_.setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void WynfoldModel::onboardingNext() {
    // The refresh comes first because `advance` decides from `onboardingFacts`, which reads the
    // picture it renews.
    refresh(OnboardingPreview::renew);
    auto record = guide_.onboarding();
    record.advance(onboardingFacts(), now());
    guide_.setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void WynfoldModel::onboardingBack() {
    if (status_.isBusy())
        return;
    auto record = guide_.onboarding();
    record.back();
    guide_.setOnboarding(std::move(record));
    // The message belonged to the page being left.
    guide_.setOnboardingError(std::nullopt);
    (void)persistOnboarding();
}

void WynfoldModel::showOnboardingAccess() {
    auto record = guide_.onboarding();
    record.showAccess();
    guide_.setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void WynfoldModel::saveOnboardingSetup() {
    guide_.setOnboardingError(std::nullopt);
    auto attempt = guide_.onboarding();
    attempt.record(OnboardingEvent::Kind::saveAttempted, now());
    guide_.setOnboarding(std::move(attempt));
    // Taken before the refresh, so that the save uses the capture the page had when it was asked
    // for, whatever the refresh does to the guide's own.
    const auto previewed = guide_.onboardingCapture();
    refresh(OnboardingPreview::keep);
    // Judged after the refresh: access or a screen setting may have changed since the page was
    // shown.
    if (!canSaveOnboarding()) {
        auto failed = guide_.onboarding();
        failed.record(OnboardingEvent::Kind::saveFailed, now());
        guide_.setOnboarding(std::move(failed));
        (void)analytics_->enqueue(WynfoldAnalyticsEvent::onboardingSaveFailed,
                                  {{"reason", "requirements"}});
        guide_.setOnboardingError("Review window access and screen settings, then try again.");
        (void)persistOnboarding();
        return;
    }
    if (!previewed) {
        guide_.setOnboardingError("Review the window preview, then save your setup.");
        return;
    }
    // The capture is passed in so that the setup holds the windows the user previewed, not a new
    // reading.
    const auto saved = library_.saveSetup(std::nullopt, std::nullopt, previewed);
    if (saved) {
        auto record = guide_.onboarding();
        record.setupSaved(saved->id, static_cast<std::int64_t>(saved->assignments.size()),
                          OnboardingProgress::SetupOrigin::saved, now());
        guide_.setOnboarding(std::move(record));
        (void)persistOnboarding();
        return;
    }
    // The record is read again rather than reusing `attempt`, which was moved from and predates
    // the refresh.
    auto failed = guide_.onboarding();
    failed.record(OnboardingEvent::Kind::saveFailed, now());
    guide_.setOnboarding(std::move(failed));
    (void)analytics_->enqueue(
        WynfoldAnalyticsEvent::onboardingSaveFailed,
        {{"reason", onboardingSaveFailureReason(*previewed, guide_.onboardingCapture())}});
    // The user sees the library's own message; the reason sent to the analytics is worked out
    // separately from the previewed and the present capture.
    guide_.setOnboardingError(saved.error());
    (void)persistOnboarding();
}

// Nothing is saved to the library: the record takes the setup's id and its number of assignments,
// so one with four assignments is noted with 4, marked as existing rather than saved.
void WynfoldModel::useExistingSetup(const SavedSetup& setup) {
    auto record = guide_.onboarding();
    record.setupSaved(setup.id, static_cast<std::int64_t>(setup.assignments.size()),
                      OnboardingProgress::SetupOrigin::existing, now());
    guide_.setOnboarding(std::move(record));
    (void)persistOnboarding();
}

void WynfoldModel::tryFirstRestore() {
    const auto setup = onboardingSetup();
    if (!setup || status_.isBusy())
        return;
    guide_.setOnboardingError(std::nullopt);
    restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::onboarding);
    // An error that is there once `restoreSetup` returns moves to the guide's page, and is cleared
    // from the status so that it is not shown twice.
    if (status_.lastError()) {
        guide_.setOnboardingError(status_.lastError());
        status_.setLastError(std::nullopt);
    }
}

void WynfoldModel::finishOnboarding() {
    if (status_.isBusy())
        return;
    const auto before = guide_.onboarding();
    auto record = before;
    record.finish(setupIDs(), now());
    guide_.setOnboarding(std::move(record));
    if (!persistOnboarding()) {
        auto restored = before;
        // The draft name is the one thing not rolled back: `persistOnboarding` took it from the
        // library, and the older name in `before` would undo what the user typed.
        restored.draftName = guide_.onboarding().draftName;
        guide_.setOnboarding(std::move(restored));
        return;
    }
    navigation_.setSelectedSection(AppSection::home);
    // Finishing a guide that was opened again after completion sends no second event, since
    // `before` already has its date.
    if (!before.completedAt() && guide_.onboarding().completedAt())
        (void)analytics_->enqueue(WynfoldAnalyticsEvent::onboardingCompleted,
                                  nlohmann::json::object());
}

// Builds an unsaved setup for display, under the name as typed so far; a missing or empty capture
// gives no preview.
std::optional<SavedSetup> WynfoldModel::onboardingPreview() const {
    if (!guide_.onboardingCapture() || guide_.onboardingCapture()->assignments.empty())
        return std::nullopt;
    auto preview =
        SavedSetup::created(library_.setupName(), guide_.onboardingCapture()->assignments, now());
    preview.screens = picture_.connectedScreens();
    return preview;
}

// Empty both when no setup was chosen and when the chosen one has left the library. The result is
// a copy, so it does not depend on the list afterwards.
std::optional<SavedSetup> WynfoldModel::onboardingSetup() const {
    const auto& id = guide_.onboarding().savedSetupID();
    if (!id)
        return std::nullopt;
    for (const auto& setup : library_.setups())
        if (setup.id == *id)
            return setup;
    return std::nullopt;
}

bool WynfoldModel::canAdvanceOnboarding() const {
    return guide_.onboarding().canAdvance(onboardingFacts());
}

} // namespace wynfold
