// Watching the current setup: every 3 seconds, and on every refresh, the live windows are
// compared with it, so that Home and the setup cards can say the layout has changed and offer an
// update. The same reading rebuilds the Home overview. A check never reports an error: what
// cannot be judged is simply not a change.
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Catalog/CurrentSetupSelection.h"
#include "WynfoldCore/Comparison/SetupComparison.h"
#include "WynfoldSystem/WindowSpaceMove.h"

namespace wynfold {
namespace {

const platform::Duration pollInterval = platform::seconds(3);

std::vector<SetupComparisonScreen> comparisonScreens(const std::vector<Display>& displays) {
    std::vector<SetupComparisonScreen> screens;
    for (const auto& display : displays) {
        const auto inventory = display.inventory();
        screens.push_back(SetupComparisonScreen{
            .screen =
                SavedScreen{.id = display.id, .name = display.name, .isBuiltIn = display.isBuiltIn},
            .frame = display.frame,
            .usableFrame = display.usableFrame,
            .desktops = inventory.desktops,
            .desktopUUIDs = inventory.desktopUUIDs,
            .sessionID = display.sessionID});
    }
    return screens;
}

std::vector<SetupComparisonWindow> comparisonWindows(const std::vector<AppWindow>& windows) {
    std::vector<SetupComparisonWindow> readings;
    for (const auto& window : windows)
        readings.push_back(
            SetupComparisonWindow{.identity = RestoreWindow{.id = window.id,
                                                            .pid = window.pid,
                                                            .bundleID = window.bundleID,
                                                            .launchDate = window.launchDate,
                                                            .title = window.readableTitle(),
                                                            .identity = window.identity},
                                  .spaces = window.spaces,
                                  .frame = window.frame});
    return readings;
}

} // namespace

void WynfoldModel::startSetupChangeMonitoring() {
    if (setupChangesTask_)
        setupChangesTask_->request_stop();
    setupChangesTask_.emplace();
    scheduleSetupChangeCheck(QPointer<WynfoldModel>(this), setupChangesTask_->get_token());
}

// A timer on the clock rather than a waiting coroutine: the poll never ends while the model
// lives, and a pending timer is released with the clock, where a suspended coroutine would not
// be. It holds the model weakly and ends at its first wake-up after the model is gone.
void WynfoldModel::scheduleSetupChangeCheck(QPointer<WynfoldModel> model, std::stop_token token) {
    auto& clock = model->clock();
    clock.schedule(clock.now() + pollInterval, [model, token] {
        if (!model || token.stop_requested())
            return;
        model->refreshSetupChanges();
        if (model && !token.stop_requested())
            scheduleSetupChangeCheck(model, token);
    });
}

void WynfoldModel::resetSetupChangeTracker() {
    library_.setSetupChangeTracker(SetupChangeTracker{});
}

void WynfoldModel::refreshSetupChanges() {
    // Window access and Desktop movement are asked of the system now: the stored flags are only
    // as fresh as the last refresh.
    const auto canSeeWindows = [this] {
        return environment_.backend.accessibility().isProcessTrusted() &&
               WSMoveBridgedIsAvailable();
    };
    const bool skipped = status_.isBusy() || guide_.onboarding().isPresented() ||
                         library_.setupEditor() || restoreState_.restoreReview() ||
                         guide_.showPermissionHelp() || !setupsReadable_ || !canSeeWindows();
    if (skipped) {
        resetSetupChangeTracker();
        if (!canSeeWindows())
            picture_.setHomeScreens({});
        return;
    }

    // The windows and the screens from one reading, however busy the desktop is.
    const auto hold = environment_.backend.holdReading();
    auto inventory = engine_->windowInventory({});
    const auto current =
        CurrentSetupSelection::resolve(library_.currentSetupID(), library_.setups());
    if (!inventory || !engine_->lastDetailedInventory().unavailableApps.empty()) {
        // Some windows could not be read: no judgement, and no overview that leaves them out.
        if (current) {
            auto tracker = library_.setupChangeTracker();
            tracker.observe(SetupComparison::unavailable, current->id);
            library_.setSetupChangeTracker(std::move(tracker));
        } else {
            resetSetupChangeTracker();
        }
        picture_.setHomeScreens({});
        return;
    }

    const auto screens = engine_->displays();
    std::erase_if(*inventory,
                  [](const AppWindow& window) { return window.bundleID == probeBundleID; });
    picture_.setHomeScreens(HomeScreen::overview(screens, *inventory));
    if (!current) {
        resetSetupChangeTracker();
        return;
    }

    const bool hadChanges = library_.setupChangeTracker().hasChanges();
    auto tracker = library_.setupChangeTracker();
    tracker.observe(evaluateSetupComparison(*current, comparisonWindows(*inventory),
                                            comparisonScreens(screens)),
                    current->id);
    library_.setSetupChangeTracker(std::move(tracker));
    // A notice about the last update, or the last restore's outcome ("Work is in place"), no
    // longer describes a layout that has changed since.
    if (!hadChanges && library_.setupChangeTracker().hasChanges()) {
        library_.setMenuBarNotice(std::nullopt);
        restoreState_.setRestoreResult(std::nullopt);
    }
}

bool WynfoldModel::currentSetupHasChanges() const {
    if (status_.isBusy() || guide_.onboarding().isPresented() || !picture_.hasAccessibility() ||
        !picture_.desktopBackendAvailable())
        return false;
    const auto current =
        CurrentSetupSelection::resolve(library_.currentSetupID(), library_.setups());
    const auto currentID = current ? std::optional<UUID>(current->id) : std::nullopt;
    if (currentID != library_.setupChangeTracker().setupID())
        return false;
    return library_.setupChangeTracker().hasChanges();
}

} // namespace wynfold
