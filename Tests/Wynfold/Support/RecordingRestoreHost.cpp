/*
 * Plays the host of a restore run in memory: what the run reports is kept in lists and fields, and
 * the setups live in a list that can be told to refuse writes. A setup write either happens at
 * once or is parked beside the run until it is settled, and both ways end in the same write step.
 * Readers see a parked list already, while the stored list changes only when a write succeeds.
 * Reviews are answered by a script while a virtual clock moves the run forward.
 */
#include "Support/RecordingRestoreHost.h"

#include "Platform/Simulated/SimulatedDesktop.h"
#include "Wynfold/RestoreRun/RestoreTrace.h"

#include <stdexcept>
#include <system_error>

namespace wynfold::testing {

RecordingRestoreHost::RecordingRestoreHost(platform::MonotonicClock& clock,
                                           ChromeProfileResolver& profiles, SetupList setups)
    : profiles_(profiles)
    , defaults_(UserDefaults::inMemory(platform::simulated::SimulatedDesktop::ownBundleID))
    , setups_(std::move(setups)) {
    (void)defaults_.set("shareUsageAnalytics", true);
    (void)defaults_.set("usageAnalyticsConsentVersion", std::int64_t{2});
    // Built after both settings are stored, so it never meets them without consent.
    analytics_ = std::make_unique<UsageAnalytics>(defaults_, true, clock, BuildInfo{},
                                                  UsageAnalytics::Services::offline());
}

std::vector<std::string> RecordingRestoreHost::activityTitles() const {
    std::vector<std::string> titles;
    for (const auto& entry : activity)
        titles.push_back(entry.title);
    return titles;
}

PersistenceError RecordingRestoreHost::failedWrite() {
    return PersistenceError{PersistenceError::Stage::writing, "memory",
                            std::make_error_code(std::errc::no_space_on_device)};
}

// The horizon is fixed once, so all reviews share one limit: with 10 seconds and a review opening
// after 4, 6 remain for the rest. When the run is done and a review is open at the same moment,
// done wins and the review stays unanswered.
bool RecordingRestoreHost::runAnsweringReviews(platform::VirtualClock& clock,
                                               const std::function<bool()>& done,
                                               platform::Duration limit) {
    const auto openReview = [this] { return review && !review->outcome(); };
    const auto horizon = clock.now() + limit;
    while (clock.runUntil([&] { return done() || openReview(); }, horizon - clock.now())) {
        if (done())
            return true;
        if (!answerReviews)
            return false;
        // A copy of the pointer, because the script may replace the review; it keeps the asked
        // session alive and lets the check below tell the two apart.
        const auto asked = review;
        answerReviews(*asked);
        // A script that leaves the review open would be asked again and again.
        if (review == asked && !asked->outcome())
            return false;
    }
    return false;
}

std::optional<SavedSetup> RecordingRestoreHost::currentSetup(const UUID& id) {
    if (const auto* found = setups().find(id))
        return *found;
    return std::nullopt;
}

void RecordingRestoreHost::setRestorePhase(RestoreOverlayPhase phase) {
    updateRestoreProgress([phase](RestoreProgress& shown) { shown.overlayPhase = phase; });
}

void RecordingRestoreHost::setRestorePreparation(std::string text) {
    updateRestoreProgress([&text](RestoreProgress& shown) { shown.preparation = text; });
}

void RecordingRestoreHost::addActivity(std::string title, std::string detail,
                                       std::optional<bool> succeeded) {
    activity.push_back(ActivityEntry{.id = UUID::random(),
                                     .title = std::move(title),
                                     .detail = std::move(detail),
                                     .succeeded = succeeded});
}

// If a parked write later fails, readers fall back to the list stored before it.
const SetupList& RecordingRestoreHost::setups() const {
    return writeBeside_ ? writeBeside_->setups : setups_;
}

Result<void, PersistenceError> RecordingRestoreHost::write(SetupList setups) {
    if (!readable)
        return failure(
            PersistenceError{PersistenceError::Stage::refused, "memory", std::error_code()});
    if (writesFail) {
        latestFailure_ = writeFailure.value_or(failedWrite());
        return failure(*latestFailure_);
    }
    latestFailure_.reset();
    // Recorded before the move below empties the argument. Refused and failed writes never get
    // here, so the record holds successful ones only.
    writes_.push_back(setups);
    setups_ = std::move(setups);
    return {};
}

// Settles a parked write first; otherwise that older list would later overwrite this one.
Result<void, PersistenceError> RecordingRestoreHost::storeSetups(SetupList setups) {
    settleSetupWrites();
    return write(std::move(setups));
}

void RecordingRestoreHost::storeSetupsBeside(SetupList setups, SetupWriteSettled finished) {
    settleSetupWrites();
    writeBeside_ = WriteBeside{std::move(setups), std::move(finished)};
}

void RecordingRestoreHost::settleSetupWrites() {
    if (!writeBeside_)
        return;
    // Taken first: what `finished` does may write again.
    auto pending = std::move(*writeBeside_);
    writeBeside_.reset();
    const bool written = write(std::move(pending.setups)).ok();
    // Lives only for this call, so without an engine the callback must not keep the trace it is
    // given.
    RestoreTrace discarded = RestoreTrace::idle();
    pending.finished(written, *this, engine ? engine->trace() : discarded);
}

void RecordingRestoreHost::setStatus(std::string status) {
    if (failsWhileWriting && writeBeside_)
        throw std::runtime_error("The host failed.");
    statuses.push_back(std::move(status));
}

void RecordingRestoreHost::updateRestoreProgress(
    const std::function<void(RestoreProgress&)>& change) {
    if (progress)
        change(*progress);
}

// Passing the same session again neither cancels it nor records a second request.
void RecordingRestoreHost::setRestoreReview(std::shared_ptr<RestoreReviewSession> session) {
    if (session == review)
        return;
    // A review taken away before it ended is cancelled, so the run that awaits it stops.
    if (review)
        review->cancel();
    review = std::move(session);
    if (review)
        reviewRequests.push_back(review->request());
}

} // namespace wynfold::testing
