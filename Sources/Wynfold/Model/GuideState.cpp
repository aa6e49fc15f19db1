/*
 * Keeps the setup guide's progress record in memory and in its store, together with the
 * window-access and error state the views watch. A change copies the record, alters the copy and
 * publishes it through `setOnboarding`, so observers do not see a half-made change;
 * `persistOnboarding` then writes it with the current draft name. `load` has to run before the
 * first write, since it alone notices an unreadable stored record that must be kept aside. Desktop
 * helpers are reached through one pointer, which falls back to a member object when the views
 * install none.
 */
#include "Wynfold/Model/GuideState.h"

#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Guide/OnboardingFileError.h"

#include <QCoreApplication>
#include <utility>

namespace wynfold {

// `services_` is declared before `onboarding_` in the class and so is ready when the first record
// takes its date from the clock. The store is not read until `load`.
GuideState::GuideState(Services services, QObject* parent)
    : QObject(parent)
    , services_(services)
    , onboarding_(*this, &GuideState::onboardingChanged,
                  OnboardingProgress(services_.clock.date())) {}

void GuideState::setOnboarding(OnboardingProgress value) {
    onboarding_.setValue(std::move(value));
}

void GuideState::setShowPermissionHelp(bool value) {
    showPermissionHelp_.setValue(value);
}

void GuideState::openWindowAccessHelp() {
    setShowPermissionHelp(true);
}

void GuideState::closeWindowAccessHelp() {
    setShowPermissionHelp(false);
}

void GuideState::setPermissionRequested(bool value) {
    permissionRequested_.setValue(value);
}

void GuideState::setPermissionError(std::optional<std::string> value) {
    permissionError_.setValue(std::move(value));
}

void GuideState::setOnboardingError(std::optional<std::string> value) {
    onboardingError_.setValue(std::move(value));
}

void GuideState::setOnboardingCapture(std::optional<SetupCapture> value) {
    onboardingCapture_.setValue(std::move(value));
}

// Changes the record in memory only; the caller writes it with `persistOnboarding`.
void GuideState::recordEvent(OnboardingEvent::Kind kind) {
    auto record = onboarding();
    record.record(kind, today());
    setOnboarding(std::move(record));
}

std::set<UUID> GuideState::setupIDs() const {
    std::set<UUID> ids;
    for (const auto& setup : services_.host.setups())
        ids.insert(setup.id);
    return ids;
}

// MARK: the record

void GuideState::load() {
    auto stored = services_.store.read();
    auto record = onboarding();
    if (!stored) {
        setOnboardingError(stored.error().description());
        unreadableOnboarding_ = true;
    } else if (*stored) {
        record = std::move(**stored);
        if (record.isPresented() && !record.completedAt()) {
            // The event names the page as stored, before the repair below moves it.
            const auto step = record.step();
            record.record(OnboardingEvent::Kind::resumed, today());
            services_.analytics.enqueue(WynfoldAnalyticsEvent::onboardingResumed,
                                        {{"step", rawValue(step)}});
        }
    }
    // Runs for a fresh record too, and before publishing, so that views do not first see the
    // record as it was before the repair. Nothing is written here.
    record.reconcile(setupIDs());
    setOnboarding(std::move(record));
}

bool GuideState::persistOnboarding() {
    auto record = onboarding();
    record.draftName = services_.host.draftName();
    // Published before any early return, so the draft name is in memory even when the write is
    // held back or fails.
    setOnboarding(record);
    if (unreadableOnboarding_) {
        // Replacing the record the guide could not resume from waits until the guide has said
        // so; then the old record is kept beside the new one, so that nothing the user had is
        // lost.
        if (!onboardingPageViewed_)
            return true;
        // On failure the flag stays set and nothing is written, so the next call tries to keep the
        // old record again.
        const auto kept = services_.store.keepUnreadable();
        if (!kept) {
            setOnboardingError(OnboardingFileError{.kind = OnboardingFileError::Kind::unwritable,
                                                   .detail = kept.error().description(),
                                                   .cause = kept.error().reason()}
                                   .description());
            return false;
        }
        // Cleared before the write: the old record is already aside, and a failed write must not
        // lead to keeping it a second time.
        unreadableOnboarding_ = false;
    }
    const auto written = services_.store.write(record);
    if (!written)
        setOnboardingError(written.error().description());
    return written.ok();
}

void GuideState::onboardingViewed() {
    // Set before `persistOnboarding`, which after an unreadable record holds its write back until
    // this flag is true.
    onboardingPageViewed_ = true;
    recordEvent(OnboardingEvent::Kind::viewed);
    persistOnboarding();
    services_.analytics.stepViewed(onboarding().step());
    if (onboarding().step() == OnboardingStep::save)
        services_.host.readDesktop(OnboardingPreview::renew);
}

void GuideState::setupRemoved() {
    // The whole reconcile is safe here: a removal is refused while a restore runs, so no test
    // restore of the guide's is running.
    auto record = onboarding();
    record.reconcile(setupIDs());
    setOnboarding(std::move(record));
    (void)persistOnboarding();
}

// MARK: what the rest of the app tells the guide

void GuideState::renewPreview(std::optional<SetupCapture> capture) {
    setOnboardingCapture(std::move(capture));
}

// The new state is tried on a copy, so a refusal by `beginFirstRestore` changes and writes
// nothing.
bool GuideState::claimTestRestore(const SavedSetup& setup) {
    const auto before = onboarding();
    auto running = onboarding();
    if (!running.beginFirstRestore(setup.id))
        return false;
    setOnboarding(std::move(running));
    // A record that cannot be written keeps no trace of the attempt.
    if (!persistOnboarding()) {
        setOnboarding(before);
        return false;
    }
    return true;
}

void GuideState::finishTestRestore(const RestoreResult& result,
                                   const std::optional<std::string>& runError) {
    auto progress = onboarding();
    progress.finishFirstRestore(result);
    setOnboarding(std::move(progress));
    // Only a present error is set, so a run without one leaves the earlier sentence; a failed
    // write below replaces either.
    if (runError)
        setOnboardingError(runError);
    (void)persistOnboarding();
}

// MARK: desktop shortcuts

void GuideState::setDesktopShortcuts(DesktopShortcuts* shortcuts) {
    // The pointer is not owned and never null: given null, the member fallback takes over, so the
    // methods below call it unchecked. An installed object has to stay alive until it is replaced.
    desktopShortcuts_.setValue(shortcuts ? shortcuts : &noDesktopShortcuts_);
}

void GuideState::copyAppPath() {
    const auto path = QCoreApplication::applicationFilePath().toStdString();
    if (!desktopShortcuts()->copyText(path)) {
        setPermissionError("Could not copy the app path. The program is at " + path + ".");
        return;
    }
    setPermissionError("App path copied. In the file picker, press Ctrl+L and paste it.");
}

void GuideState::revealCurrentApp() {
    (void)desktopShortcuts()->revealFile(QCoreApplication::applicationFilePath().toStdString());
}

bool GuideState::canOpenWorkspaceOverview() const {
    return desktopShortcuts()->canOpenWorkspaceOverview();
}

bool GuideState::canOpenWorkspaceSettings() const {
    return desktopShortcuts()->canOpenWorkspaceSettings();
}

bool GuideState::openWorkspaceOverview() {
    return desktopShortcuts()->openWorkspaceOverview();
}

bool GuideState::openWorkspaceSettings() {
    return desktopShortcuts()->openWorkspaceSettings();
}

} // namespace wynfold
