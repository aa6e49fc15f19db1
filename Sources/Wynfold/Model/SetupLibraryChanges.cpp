// Watching the current setup: every 3 seconds, and on every refresh, the live windows are
// compared with it, so that Home and the setup cards can say the layout has changed and offer an
// update. A check never reports an error: what cannot be judged is simply not a change.
#include "Wynfold/Model/SetupLibrary.h"
#include "Wynfold/Model/WorkStatus.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"

namespace wynfold {
namespace {

const platform::Duration changeCheckInterval = platform::seconds(3);

} // namespace

void SetupLibrary::startSetupChangeMonitoring() {
    if (changeChecks_)
        changeChecks_->request_stop();
    changeChecks_.emplace();
    scheduleSetupChangeCheck(QPointer<SetupLibrary>(this), changeChecks_->get_token());
}

// A timer on the clock rather than a waiting coroutine: the poll never ends while the library
// lives, and a pending timer is released with the clock, where a suspended coroutine would not
// be. It holds the library weakly and ends at its first wake-up after the library is gone.
void SetupLibrary::scheduleSetupChangeCheck(QPointer<SetupLibrary> library, std::stop_token token) {
    auto& clock = library->clock_;
    clock.schedule(clock.now() + changeCheckInterval, [library, token] {
        if (!library || token.stop_requested())
            return;
        library->refreshSetupChanges();
        if (library && !token.stop_requested())
            scheduleSetupChangeCheck(library, token);
    });
}

void SetupLibrary::refreshSetupChanges() {
    // Window access and Desktop movement are asked of the system now: the surroundings are only
    // as fresh as the last refresh.
    const bool canSeeWindows = host_.canSeeWindowsNow();
    const bool skipped = surroundings().anythingInTheWay() || !setupsReadable() || !canSeeWindows;
    if (skipped) {
        restartChangeTracking();
        if (!canSeeWindows)
            host_.windowsOutOfSight();
        return;
    }

    const auto layout = host_.readLayout();
    const auto current = CurrentSetupSelection::resolve(currentSetupID(), setups());
    if (!current) {
        restartChangeTracking();
        return;
    }
    auto tracker = setupChangeTracker();
    if (!layout) {
        // Some windows could not be read: no judgement.
        tracker.observe(SetupComparison::unavailable, current->id);
        setSetupChangeTracker(std::move(tracker));
        return;
    }

    const bool hadChanges = setupChangeTracker().hasChanges();
    // The same reading of the same setup judges as it did: thousands of windows are not
    // compared again every few seconds while nothing changes.
    if (!lastComparison_ || lastComparison_->layout != layout || lastComparison_->setup != current)
        lastComparison_ = LayoutComparison{
            .layout = layout,
            .setup = current,
            .verdict = evaluateSetupComparison(*current, layout->windows, layout->screens)};
    tracker.observe(lastComparison_->verdict, current->id);
    setSetupChangeTracker(std::move(tracker));
    // A notice about the last update no longer describes a layout that has changed since.
    if (!hadChanges && setupChangeTracker().hasChanges())
        setMenuBarNotice(std::nullopt);
}

bool SetupLibrary::currentSetupHasChanges() const {
    if (surroundings().hidesLayoutChanges())
        return false;
    const auto current = CurrentSetupSelection::resolve(currentSetupID(), setups());
    const auto currentID = current ? std::optional<UUID>(current->id) : std::nullopt;
    if (currentID != setupChangeTracker().setupID())
        return false;
    return setupChangeTracker().hasChanges();
}

} // namespace wynfold
