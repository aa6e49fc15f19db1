/*
 * Keeps a single overlay state and pushes it to the open panels whenever an edit really changes
 * it. A restore runs from begin through update to finish, and progress or results arriving outside
 * that span are ignored. A preview drives the same state from a chain of timers instead. Both
 * endings then share one path: a hold, a fade of the panels, and the final close. Each delayed
 * step carries the generation it was started in, which dismiss raises to make it stale.
 */
#include "Wynfold/Overlay/RestoreOverlayController.h"

#include "WynfoldCore/Text/CountedNoun.h"

#include <algorithm>

namespace wynfold {
namespace {

std::string checkedCount(const RestoreProgress& progress) {
    // Capped at the total: 5 completed of 4 reads "4 of 4 windows checked".
    return std::to_string(std::min(progress.completed, progress.total)) + " of " +
           counted(progress.total, "window", "windows") + " checked";
}

std::string inPlaceCount(const RestoreResult& result) {
    // Windows that were already right count as in place: 3 restored and 2 unchanged of 6 give "5
    // of 6 windows in place". One occupied and one unverified Desktop then add "2 extra Desktops
    // kept".
    auto line = std::to_string(result.restored + result.unchanged) + " of " +
                counted(result.total, "window", "windows") + " in place";
    const auto kept = result.desktopCleanup.occupied + result.desktopCleanup.unverified;
    if (kept >= 1)
        line += " · " + counted(kept, "extra Desktop", "extra Desktops") + " kept";
    return line;
}

} // namespace

RestoreOverlayController::RestoreOverlayController(platform::MonotonicClock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock) {
    state_.startedAt = clock_.now();
}

// Timer callbacks capture this object, so they are cancelled before it goes. Calling dismiss
// instead could also emit isPreviewingChanged during destruction.
RestoreOverlayController::~RestoreOverlayController() {
    cancel(dismissal_);
    cancel(previewStep_);
    closePanels();
}

void RestoreOverlayController::setPanelFactory(RestoreOverlayPanelFactory* factory) {
    dismiss();
    factory_ = factory;
}

void RestoreOverlayController::begin(const SavedSetup& setup) {
    dismiss();
    // Must follow dismiss, which clears this flag; otherwise every update would be ignored.
    isRestoring_ = true;
    std::vector<std::string> bundleIDs;
    for (const auto& assignment : setup.assignments)
        bundleIDs.push_back(assignment.bundleID);
    configure(setup.name, bundleIDs);
}

void RestoreOverlayController::configure(const std::string& name,
                                         const std::vector<std::string>& bundleIDs) {
    // Assigned directly rather than through change, since both callers have just closed the
    // panels. It also drops the previous outcome, active app and stop time.
    state_ = RestoreOverlayState{.title = name, .startedAt = clock_.now()};
    // Setups list an app once per window, so repeats are expected: a, b, a becomes a, b.
    for (const auto& bundleID : bundleIDs) {
        if (state_.apps.size() == appLimit)
            break;
        if (!bundleID.empty() && std::ranges::find(state_.apps, bundleID) == state_.apps.end())
            state_.apps.push_back(bundleID);
    }
}

void RestoreOverlayController::update(const RestoreProgress& progress, Review review) {
    if (!isRestoring_)
        return;
    change([&progress](RestoreOverlayState& state) {
        state.title = "Restoring “" + progress.name + "”";
        // The preparation text wins over the current window, and the fixed text appears when
        // neither is present.
        state.detail =
            progress.preparation.value_or(progress.currentWindow.value_or("Restoring windows…"));
        state.count = checkedCount(progress);
        state.activeBundleID = progress.activeBundleID;
    });
    // The state was updated above even if the panels stay closed, so panels opened later start
    // with the latest progress.
    if (review == Review::open || !allowsDesktopOverlay(progress.overlayPhase))
        closePanels();
    else
        showPanels();
}

void RestoreOverlayController::finish(const std::optional<RestoreResult>& result) {
    if (!isRestoring_)
        return;
    isRestoring_ = false;
    if (!result) {
        dismiss();
        return;
    }
    const auto outcome = restoreOverlayOutcome(*result);
    const auto now = clock_.now();
    change([&](RestoreOverlayState& state) {
        state.outcome = outcome;
        state.title = result->title();
        state.detail = outcome == RestoreOverlayOutcome::restored
                           ? "Window layout restored."
                           : "See the restore result in Wynfold.";
        state.count = inPlaceCount(*result);
        state.stoppedAt = now;
    });
    // The panels may be closed at this point, for example after a review question, and the outcome
    // still has to be seen.
    showPanels();
    scheduleDismissal();
}

void RestoreOverlayController::dismiss() {
    // Raised first, because running fades have no timer to cancel; only the old generation marks
    // them as stale.
    ++generation_;
    cancel(dismissal_);
    cancel(previewStep_);
    setIsPreviewing(false);
    isRestoring_ = false;
    closePanels();
}

void RestoreOverlayController::preview(const std::string& name,
                                       const std::vector<std::string>& bundleIDs) {
    dismiss();
    setIsPreviewing(true);
    configure(name, bundleIDs);
    // Replaces the title set by configure, before the panels open, so they never show the plain
    // name there.
    state_.title = "Animation preview";
    state_.detail = name;
    state_.count = "Windows remain unchanged";
    showPanels();
    schedulePreviewStep(0, generation_);
}

// Only one preview timer is pending at a time, as each step schedules the next. With two apps the
// highlights come at 0.85 s and 1.70 s, the ending at 2.90 s and the fade at 4.70 s; with no apps
// the ending comes at 1.2 s.
void RestoreOverlayController::schedulePreviewStep(std::size_t index, std::uint64_t generation) {
    if (index < state_.apps.size()) {
        previewStep_ = clock_.schedule(clock_.now() + previewStep, [this, index, generation] {
            // Forgets the timer that has just fired. This must happen before the next step stores
            // its own id here.
            previewStep_.reset();
            if (generation != generation_)
                return;
            change(
                [index](RestoreOverlayState& state) { state.activeBundleID = state.apps[index]; });
            schedulePreviewStep(index + 1, generation);
        });
        return;
    }
    previewStep_ = clock_.schedule(clock_.now() + previewEnding, [this, generation] {
        previewStep_.reset();
        if (generation != generation_)
            return;
        const auto now = clock_.now();
        change([now](RestoreOverlayState& state) {
            state.outcome = RestoreOverlayOutcome::restored;
            state.title = "Preview complete";
            state.detail = "Restore animation preview";
            state.stoppedAt = now;
        });
        scheduleDismissal();
    });
}

std::set<std::uint32_t> RestoreOverlayController::windowIDs() const {
    std::set<std::uint32_t> ids;
    for (const auto& panel : panels_)
        if (const auto id = panel->windowID(); id > 0)
            ids.insert(id);
    return ids;
}

// Edits a copy and compares, so repeated identical progress does not make the panels present
// again.
void RestoreOverlayController::change(const std::function<void(RestoreOverlayState&)>& edit) {
    auto changed = state_;
    edit(changed);
    if (changed == state_)
        return;
    state_ = std::move(changed);
    for (const auto& panel : panels_)
        panel->present(state_);
}

void RestoreOverlayController::showPanels() {
    // Open panels are kept, so repeated progress does not start their fade in again.
    if (!panels_.empty() || !factory_)
        return;
    panels_ = factory_->openPanels(state_);
}

void RestoreOverlayController::closePanels() {
    // Cleared before the panels go, so that nothing a closing window does finds them listed.
    auto closing = std::move(panels_);
    panels_.clear();
}

void RestoreOverlayController::scheduleDismissal() {
    cancel(dismissal_);
    const auto generation = generation_;
    dismissal_ = clock_.schedule(clock_.now() + outcomeHold, [this, generation] {
        dismissal_.reset();
        if (generation == generation_)
            fadeOut(generation);
    });
}

void RestoreOverlayController::fadeOut(std::uint64_t generation) {
    // Without panels no fade would ever report back, so the dismissal ends directly and the
    // preview flag is still cleared.
    if (panels_.empty()) {
        endDismissal(generation);
        return;
    }
    // The panels close once every one of them has faded.
    auto remaining = std::make_shared<std::size_t>(panels_.size());
    // Relies on the panels never calling back from inside fadeOut: the last callback closes the
    // panels, which would empty this list during the loop.
    for (const auto& panel : panels_)
        panel->fadeOut(fadeOutDuration, [this, generation, remaining] {
            if (--*remaining == 0)
                endDismissal(generation);
        });
}

// Also turns off isPreviewing, which therefore stays true through the hold and the fade.
void RestoreOverlayController::endDismissal(std::uint64_t generation) {
    if (generation != generation_)
        return;
    closePanels();
    setIsPreviewing(false);
}

void RestoreOverlayController::setIsPreviewing(bool value) {
    isPreviewing_.setValue(value);
}

// Does nothing for an empty timer, and emptying it afterwards makes a second call harmless.
void RestoreOverlayController::cancel(std::optional<TimerID>& timer) {
    if (timer)
        clock_.cancelTimer(*timer);
    timer.reset();
}

} // namespace wynfold
