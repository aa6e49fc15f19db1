/*
 * Answers a restore's questions from two stored lists, the screens and the windows, which only the
 * two refresh calls replace. Query results are therefore as old as the last reading;
 * restorableWindow alone also asks the engine, whether screens have separate Desktops.
 */
#include "Wynfold/RestoreRun/DesktopReading.h"

#include "WynfoldCore/Engine/DesktopWindows.h"
#include "WynfoldCore/Placement/Placement.h"

#include <algorithm>

namespace wynfold {

std::vector<AppWindow> DesktopReading::ordinaryWindows() const {
    return wynfold::ordinaryWindows(displays_, windows_);
}

std::vector<SavedScreen> DesktopReading::connectedScreens() const {
    return savedScreens(displays_);
}

std::optional<AppWindow> DesktopReading::restorableWindow(const SavedAssignment& assignment) const {
    auto window = exactWindow(windows_, assignment);
    // Zero or two Desktops are both refused, so front() below always has an element.
    if (!window || window->spaces.size() != 1)
        return std::nullopt;
    const auto space = window->spaces.front();
    const bool onConnectedDesktop = std::ranges::any_of(displays_, [space](const Display& display) {
        return std::ranges::any_of(display.desktops,
                                   [space](const Desktop& desktop) { return desktop.id == space; });
    });
    if (!onConnectedDesktop)
        return std::nullopt;
    const auto savedScreen = std::ranges::find(displays_, assignment.displayID, &Display::id);
    if (savedScreen == displays_.end() || savedScreen->desktops.empty())
        return std::nullopt;
    // The geometry is only tested here; placeWindow computes it again from a new snapshot.
    if (!Placement::geometryForRestore(assignment.windowSize, assignment.windowPlacement,
                                       window->frame.size, savedScreen->usableFrame))
        return std::nullopt;
    // The centre decides, so a window straddling two screens belongs to one.
    if (savedScreen->frame.contains(window->frame.center()))
        return window;
    // A window on another screen can still be moved to the saved one when every screen has
    // its own Desktops.
    if (engine_->backend().screens().screensHaveSeparateSpaces())
        return window;
    return std::nullopt;
}

void DesktopReading::refresh() {
    // The screens and the windows come from one reading, taken now.
    const auto hold = engine_->backend().holdFreshReading();
    displays_ = engine_->displays();
    auto inventory = engine_->windowInventory(
        {.includeAccessibilityDetails = true, .includeExcludedCandidates = false});
    // Without an inventory the list becomes empty, so no older windows remain beside the new
    // screens.
    windows_ = inventory ? std::move(*inventory) : std::vector<AppWindow>();
}

// windows_ keeps its age, so a window may name a Desktop that displays_ no longer lists;
// restorableWindow then returns nothing.
void DesktopReading::refreshDisplays() {
    displays_ = engine_->displays();
}

} // namespace wynfold
