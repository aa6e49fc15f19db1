/*
 * Holds the rules by which the guide changes pages, tracks the saved setup and its test restore,
 * and logs events. The usual path is `advance` from welcome through access to save, `setupSaved`
 * on to the result page, an optional test restore there, then `finish`. `record` stamps each event
 * with the current `step_`, so logging before or after a page change decides which page the log
 * names. `reconcile` is meant for a freshly loaded record, because it takes a running restore for
 * an abandoned one.
 */
#include "WynfoldCore/Guide/OnboardingProgress.h"

namespace wynfold {

using Kind = OnboardingEvent::Kind;

OnboardingProgress::OnboardingProgress(Date now) {
    record(Kind::started, now);
}

void OnboardingProgress::record(Kind kind, Date now) {
    if (kind == Kind::viewed && !events_.empty() && events_.back().kind == Kind::viewed &&
        events_.back().step == step_)
        return;
    // Only a grant clears the flag; `permissionMissing` leaves a pending request pending.
    if (kind == Kind::permissionRequested)
        permissionRequestPending_ = true;
    else if (kind == Kind::permissionAllowed)
        permissionRequestPending_ = false;
    events_.push_back(OnboardingEvent{kind, step_, now});
    if (events_.size() > eventLimit)
        events_.erase(events_.begin(), events_.end() - static_cast<std::ptrdiff_t>(eventLimit));
}

bool OnboardingProgress::canSave(const OnboardingFacts& facts) {
    // Separate Spaces matter only from the second screen on: one screen passes without them, two
    // do not.
    return facts.access && facts.backend && facts.desktopCount > 0 &&
           (facts.screenCount < 2 || facts.separateSpaces);
}

bool OnboardingProgress::canAdvance(const OnboardingFacts& facts) const {
    switch (step_) {
    case OnboardingStep::welcome:
        return true;
    case OnboardingStep::access:
        return facts.access;
    case OnboardingStep::desktops:
        return canSave(facts);
    case OnboardingStep::save:
    case OnboardingStep::result:
        return false;
    }
    return false;
}

void OnboardingProgress::advance(const OnboardingFacts& facts, Date now) {
    if (!canAdvance(facts))
        return;
    // Logged before the page changes, so the event names the page being left.
    record(Kind::advanced, now);
    // Next never enters the Desktop page: window access leads straight to saving.
    step_ = step_ == OnboardingStep::welcome ? OnboardingStep::access : OnboardingStep::save;
}

void OnboardingProgress::back() {
    switch (step_) {
    case OnboardingStep::welcome:
    case OnboardingStep::access:
        step_ = OnboardingStep::welcome;
        return;
    case OnboardingStep::desktops:
    case OnboardingStep::save:
        step_ = OnboardingStep::access;
        return;
    case OnboardingStep::result:
        step_ = OnboardingStep::save;
        return;
    }
}

void OnboardingProgress::deferFlow(Date now) {
    record(Kind::deferred, now);
    isPresented_ = false;
}

void OnboardingProgress::resume(Date now) {
    // `completedAt_` stays set, so going through the guide again and finishing closes it without a
    // second `completed` event.
    if (completedAt_)
        step_ = OnboardingStep::welcome;
    isPresented_ = true;
    record(Kind::resumed, now);
}

void OnboardingProgress::showAccess() {
    step_ = OnboardingStep::access;
}

void OnboardingProgress::setupSaved(const UUID& id, std::int64_t windowCount, SetupOrigin origin,
                                    Date now) {
    if (step_ != OnboardingStep::save || windowCount <= 0)
        return;
    savedSetupID_ = id;
    savedWindowCount_ = windowCount;
    firstRestore_ = FirstRestoreState::ready;
    record(origin == SetupOrigin::existing ? Kind::existingSetupSelected : Kind::setupSaved, now);
    step_ = OnboardingStep::result;
}

void OnboardingProgress::finish(const std::set<UUID>& existingSetupIDs, Date now) {
    if (firstRestore_ == FirstRestoreState::running || step_ != OnboardingStep::result ||
        !savedSetupID_ || !existingSetupIDs.contains(*savedSetupID_) || savedWindowCount_ <= 0)
        return;
    if (!completedAt_) {
        completedAt_ = now;
        record(Kind::completed, now);
    }
    isPresented_ = false;
}

void OnboardingProgress::reconcile(const std::set<UUID>& existingSetupIDs) {
    if (step_ == OnboardingStep::desktops)
        step_ = OnboardingStep::save;
    if (firstRestore_ == FirstRestoreState::running)
        firstRestore_ = FirstRestoreState::needsAttention;
    // The window count and restore state describe the missing setup, so they are cleared with it.
    // Only the result page depends on that setup; other pages stay put.
    if (savedSetupID_ && !existingSetupIDs.contains(*savedSetupID_)) {
        savedSetupID_.reset();
        savedWindowCount_ = 0;
        firstRestore_.reset();
        if (step_ == OnboardingStep::result)
            step_ = OnboardingStep::save;
    }
}

bool OnboardingProgress::beginFirstRestore(const UUID& setupID) {
    // An empty `savedSetupID_` compares unequal to any id, so it is refused too. A settled restore
    // may be started again.
    if (!isPresented_ || step_ != OnboardingStep::result || savedSetupID_ != setupID ||
        firstRestore_ == FirstRestoreState::running)
        return false;
    firstRestore_ = FirstRestoreState::running;
    return true;
}

void OnboardingProgress::finishFirstRestore(const RestoreResult& result) {
    if (firstRestore_ == FirstRestoreState::running)
        firstRestore_ = firstRestoreState(result);
}

} // namespace wynfold
