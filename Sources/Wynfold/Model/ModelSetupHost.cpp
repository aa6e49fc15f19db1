/*
 * Reads the desktop for the setup library and reports the library's saves back to the model.
 * readWindows refreshes the model's whole picture, while readLayout asks the engine directly and
 * renews only the overview. readLayout keeps its last layout with the two revisions that describe
 * what it was read from, and hands it out again while both are unchanged; windowsOutOfSight drops
 * it together with the overview. Saves are counted in the analytics, and an update saved or undone
 * dismisses the last restore result.
 */
#include "Wynfold/Model/ModelSetupHost.h"

#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldSystem/WindowSpaceMove.h"

namespace wynfold {
namespace {

std::vector<SetupComparisonScreen> comparisonScreens(const std::vector<Display>& displays) {
    std::vector<SetupComparisonScreen> screens;
    for (const auto& display : displays) {
        // Read once for each display, so that the Desktops and their UUIDs below come from the
        // same answer.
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

// Gives one entry for each window in the order received. Nothing is filtered here, so the caller
// must drop unwanted windows first.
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

WorkspaceSurroundings ModelSetupHost::surroundings() const {
    return model_.surroundings();
}

SetupReading ModelSetupHost::readWindows() {
    model_.refresh(OnboardingPreview::keep);
    // Taken after the refresh, so that it describes the reading just made. It refers to the
    // engine's own record, which is why the app lists are copied into the result.
    const auto& inventory = model_.engine().lastDetailedInventory();
    return SetupReading{.hasWindowAccess = model_.picture().hasAccessibility(),
                        .desktopMovementAvailable = model_.picture().desktopBackendAvailable(),
                        .inventory = {.windowListRead = inventory.available,
                                      .unreadableApps = {inventory.unavailableApps.begin(),
                                                         inventory.unavailableApps.end()},
                                      .unverifiedApps = {inventory.unverifiedCaptureApps.begin(),
                                                         inventory.unverifiedCaptureApps.end()}}};
}

SetupCapture ModelSetupHost::capture() {
    // Every window from one reading, however busy the desktop is.
    const auto hold = model_.engine().backend().holdReading();
    // The hold is a local, so it is released only after the returned capture has been built.
    return model_.captureSetup();
}

std::vector<SavedScreen> ModelSetupHost::connectedScreens() const {
    return model_.picture().connectedScreens();
}

bool ModelSetupHost::guideRequirementsMet() const {
    return model_.guide().canSaveOnboarding();
}

void ModelSetupHost::guidePreviewOutdated(const SetupCapture& capture) {
    model_.guide().renewPreview(capture);
}

bool ModelSetupHost::canSeeWindowsNow() const {
    // Asks the system directly instead of the picture, whose answer is as old as its last refresh.
    // Both must hold: permission to read windows and a working way to move them.
    return model_.engine().backend().accessibility().isProcessTrusted() &&
           WSMoveBridgedIsAvailable();
}

std::shared_ptr<const LiveLayout> ModelSetupHost::readLayout() {
    auto& engine = model_.engine();
    // The windows and the screens from one reading, however busy the desktop is.
    const auto hold = engine.backend().holdReading();
    const auto revision = engine.backend().readingRevision();
    // With a layout kept at revision 7 and window facts 3, a call that finds 7 and 3 again returns
    // the same shared layout without reading a window. If either number differs, or the backend
    // gives no revision, everything is read afresh.
    if (revision && lastLayout_ && lastLayout_->revision == *revision &&
        lastLayout_->windowFacts == engine.windowFactsRevision())
        return lastLayout_->layout;
    // Dropped before the reading, so that a failure below leaves no old layout for a later call to
    // return.
    lastLayout_.reset();
    auto inventory = engine.windowInventory({});
    // One unreadable app is enough to give up the whole layout: a comparison with part of the
    // windows would take the others for missing. The list of unreadable apps belongs to the
    // inventory just made, so it must be checked after that call.
    if (!inventory || !engine.lastDetailedInventory().unavailableApps.empty()) {
        // No overview that leaves out the windows that could not be read.
        model_.picture().clearOverview();
        return nullptr;
    }
    const auto screens = engine.displays();
    // Probe windows are removed before the list is used, so neither the overview nor the layout
    // contains them.
    std::erase_if(*inventory, [](const AppWindow& window) {
        return window.bundleID == WynfoldModel::probeBundleID;
    });
    // The fresh screens and windows serve this check and Home's overview alone: the picture the
    // setup cards and the window list read is renewed by a refresh.
    model_.picture().showOverview(screens, *inventory);
    auto layout = std::make_shared<const LiveLayout>(LiveLayout{
        .windows = comparisonWindows(*inventory), .screens = comparisonScreens(screens)});
    // The desktop revision was taken before the windows were read, but the facts revision is taken
    // now, so anything the engine learned during this reading does not make the kept layout look
    // outdated.
    if (revision && !engine.lastInventoryWaitsOnTime())
        lastLayout_ = LayoutReading{
            .revision = *revision, .windowFacts = engine.windowFactsRevision(), .layout = layout};
    return layout;
}

void ModelSetupHost::windowsOutOfSight() {
    // The overview goes, so the next reading must show it again.
    lastLayout_.reset();
    model_.picture().clearOverview();
}

void ModelSetupHost::setupSaved(bool replaced, std::size_t windowCount, std::size_t setupCount) {
    // The caller counts the windows and setups; the number of screens comes from the picture's
    // current displays.
    model_.analytics().enqueue(replaced ? WynfoldAnalyticsEvent::setupUpdated
                                        : WynfoldAnalyticsEvent::setupSaved,
                               {{"window_count", windowCount},
                                {"screen_count", model_.picture().displays().size()},
                                {"setup_count", setupCount}});
}

void ModelSetupHost::setupUpdateSavedOrUndone() {
    model_.restoreState().dismissResult();
}

} // namespace wynfold
