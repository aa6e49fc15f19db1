/*
 * Carries out commands on the model and keeps no state between calls. The guide commands edit a
 * copy of the onboarding record, hand it back and then persist it, and queue their event only
 * after a successful write. The feedback and restore commands just choose what the model shows.
 */
#include "Wynfold/Model/ShellCommands.h"

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

void showSetupGuide(WynfoldModel& model, Date now) {
    if (model.isBusy())
        return;
    model.setSelectedSection("Setups");
    auto guide = model.onboarding();
    guide.resume(now);
    model.setOnboarding(guide);
    model.setOnboardingError(std::nullopt);
    if (model.persistOnboarding())
        (void)model.analytics().enqueue(WynfoldAnalyticsEvent::onboardingResumed,
                                        {{"step", rawValue(model.onboarding().step())}});
    // Runs whether or not the record was written; a failed write costs only the event.
    model.refresh(true);
}

void deferOnboarding(WynfoldModel& model, Date now) {
    if (model.isBusy())
        return;
    // Kept from before the deferral, since `setOnboarding` replaces the model's record and a
    // failed write has to go back to it.
    const auto before = model.onboarding();
    auto guide = before;
    guide.deferFlow(now);
    model.setOnboarding(guide);
    if (!model.persistOnboarding()) {
        // `persistOnboarding` stored the draft name in the record; the page and flags go back.
        auto restored = before;
        restored.draftName = model.onboarding().draftName;
        model.setOnboarding(restored);
        return;
    }
    (void)model.analytics().enqueue(WynfoldAnalyticsEvent::onboardingDeferred,
                                    {{"step", rawValue(model.onboarding().step())}});
}

void showFeedback(WynfoldModel& model) {
    // A refusal leaves the old notice and the selected section untouched.
    if (!model.canShowSettings())
        return;
    model.setFeedbackNotice(std::nullopt);
    model.setSettingsSection(SettingsSection::help);
    model.setSelectedSection("Settings");
    model.setShowsFeedback(true);
}

void showRestoreDetails(WynfoldModel& model, const RestoreResult& result,
                        std::optional<RestoreResultCategory> category) {
    // Has no busy check, so details open during other work too.
    model.setSelectedSection("Activity");
    model.setRestoreDetails(RestoreDetailsRequest{.result = result, .category = category});
}

} // namespace wynfold
