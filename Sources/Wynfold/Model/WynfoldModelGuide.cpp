// What the model does for the setup guide and window access: loading and writing the guide's
// record, mirroring the system's window-access answer, and waiting for a grant.
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Storage/UnreadableFileKeeping.h"

#include <utility>

namespace wynfold {

// Changes to the guide's record are made on a copy that `setOnboarding` puts back, and
// `persistOnboarding` then writes it with the library's setup name as its draft; loading hands
// that draft back to the library. A file that could not be read leaves its error in
// `unreadableOnboarding_`, which holds writes back until `onboardingViewed` has run.
// `checkPermissionStatus` turns a change in the system's answer into a record event, and
// `watchedPermissionCheck` builds on it to tell whether access is there. Loading itself writes
// nothing, so a repaired record reaches the disk with a later persist.
void WynfoldModel::loadOnboarding() {
    auto stored = OnboardingFile::read(onboardingFile());
    auto record = guide_.onboarding();
    if (!stored) {
        guide_.setOnboardingError(stored.error().description());
        unreadableOnboarding_ = stored.error();
    } else if (*stored) {
        record = std::move(**stored);
        if (record.isPresented() && !record.completedAt()) {
            // The event names the page as stored, before the repair below moves it.
            const auto step = record.step();
            record.record(OnboardingEvent::Kind::resumed, now());
            analytics_->enqueue(WynfoldAnalyticsEvent::onboardingResumed,
                                {{"step", rawValue(step)}});
        }
    }
    // Runs for a fresh record as well as a stored one, and checks against the library as it
    // stands, so the setups have to be loaded first.
    record.reconcile(setupIDs());
    library_.setSetupName(record.draftName);
    guide_.setOnboarding(std::move(record));
}

// True also covers a write that was put off, so callers take false alone as a failure and may then
// put their earlier record back.
bool WynfoldModel::persistOnboarding() {
    auto record = guide_.onboarding();
    record.draftName = library_.setupName();
    guide_.setOnboarding(record);
    if (unreadableOnboarding_) {
        // Replacing the file the guide could not resume from waits until the guide has said
        // so; then the old file is kept beside the new one, and the guide says where.
        if (!onboardingPageViewed_)
            return true;
        // The old file must be kept before the write below replaces it. If that fails,
        // `unreadableOnboarding_` stays set and the next call tries again.
        const auto kept = keepUnreadableFile(onboardingFile());
        if (!kept) {
            guide_.setOnboardingError(
                OnboardingFileError{.kind = OnboardingFileError::Kind::unwritable,
                                    .detail = kept.error().description(),
                                    .cause = kept.error().reason()}
                    .description());
            return false;
        }
        // Clearing the stored error here means the old file is set aside once; later calls go
        // straight to the write.
        auto told = *std::exchange(unreadableOnboarding_, std::nullopt);
        // The location of the kept copy is added only while the guide still shows the read error;
        // a newer message is left alone.
        if (guide_.onboardingError() == told.description()) {
            told.keptCopy = *kept;
            guide_.setOnboardingError(told.description());
        }
    }
    const auto written = OnboardingFile::write(record, onboardingFile());
    if (!written)
        guide_.setOnboardingError(written.error().description());
    return written.ok();
}

void WynfoldModel::onboardingViewed() {
    // Has to be set before the persist below, which would otherwise still put off replacing an
    // unreadable file.
    onboardingPageViewed_ = true;
    auto record = guide_.onboarding();
    record.record(OnboardingEvent::Kind::viewed, now());
    guide_.setOnboarding(std::move(record));
    persistOnboarding();
    analytics_->stepViewed(guide_.onboarding().step());
    if (guide_.onboarding().step() == OnboardingStep::save)
        refresh(OnboardingPreview::renew);
}

void WynfoldModel::checkPermissionStatus() {
    const bool trusted = environment_.backend.accessibility().isProcessTrusted();
    // Only a change goes further, so repeated checks with the same answer add no events and write
    // nothing.
    if (trusted == picture_.hasAccessibility())
        return;
    picture_.setHasAccessibility(trusted);
    // Read before the grant is logged, which clears the record's pending flag.
    const bool wasRequested = guide_.permissionRequested() ||
                              guide_.onboarding().permissionRequestPending().value_or(false);
    auto record = guide_.onboarding();
    record.record(trusted ? OnboardingEvent::Kind::permissionAllowed
                          : OnboardingEvent::Kind::permissionMissing,
                  now());
    guide_.setOnboarding(std::move(record));
    persistOnboarding();
    if (trusted) {
        // A grant counts in the analytics only if it was asked for, in this run or in the stored
        // record.
        if (wasRequested)
            analytics_->enqueue(WynfoldAnalyticsEvent::permissionGranted, nlohmann::json::object());
        guide_.setPermissionError(std::nullopt);
        guide_.setPermissionRequested(false);
        status_.setLastStatus("Window access confirmed by this desktop environment.");
        return;
    }
    // Without window access a running operation cannot go on, and an open restore review could not
    // be carried out.
    operation_.cancel();
    restoreState_.setRestoreReview(nullptr);
    status_.setLastStatus("Window access was removed. Enable it to move windows again.");
}

void WynfoldModel::watchPermissionRequest() {
    permissionWatcher_.start();
}

// Answers with the state, not the change: access that an earlier check had already noticed still
// gives true and a refresh.
bool WynfoldModel::watchedPermissionCheck() {
    checkPermissionStatus();
    if (!picture_.hasAccessibility())
        return false;
    refresh(OnboardingPreview::renew);
    return true;
}

// Access, Desktops and screens come from the last reading, so callers that need fresh facts
// refresh first; only the separate Spaces setting is asked of the system here.
OnboardingFacts WynfoldModel::onboardingFacts() const {
    return OnboardingFacts{.access = picture_.hasAccessibility(),
                           .backend = picture_.desktopBackendAvailable(),
                           .desktopCount = picture_.desktopCount(),
                           .separateSpaces =
                               environment_.backend.screens().screensHaveSeparateSpaces(),
                           .screenCount = static_cast<std::int64_t>(picture_.displays().size())};
}

bool WynfoldModel::canSaveOnboarding() const {
    return OnboardingProgress::canSave(onboardingFacts());
}

} // namespace wynfold
