/*
 * Gives the steps of a restore their shared readings and actions, each a thin layer over the
 * engine, the session, the desktop reading and the host. Window and screen lists come from the
 * last desktop reading, so a step that needs fresh ones calls `readDesktop`, `refresh` or
 * `refreshScreens` first. Command lines are read anew on every call.
 */
#include "Wynfold/RestoreRun/RestoreRun.h"

#include "Wynfold/Engine/LiveCommandLines.h"
#include "WynfoldCore/Engine/WynfoldError.h"
#include "WynfoldCore/Text/PlainTextOrder.h"

#include <algorithm>

namespace wynfold {

bool RestoreRun::configurationUnchanged() const {
    return engine.desktopSessionID() == session.desktopSessionID() &&
           sortedScreenIDs() == session.screenIDs();
}

std::vector<std::string> RestoreRun::sortedScreenIDs() const {
    std::vector<std::string> ids;
    for (const auto& display : desktop.displays())
        ids.push_back(display.id);
    // The session sorts its starting list by the same order, so `configurationUnchanged` can
    // compare with plain equality and the order in which displays are listed does not matter.
    std::ranges::sort(ids, PlainTextLess());
    return ids;
}

std::vector<AppWindow> RestoreRun::remainingWindows() const {
    auto windows = desktop.ordinaryWindows();
    // A claim's second part is the live window's identity, so a window drops out whichever saved
    // window claimed it.
    std::erase_if(windows, [&](const AppWindow& window) {
        const auto identity = window.restoreIdentity();
        return std::ranges::any_of(session.queue.attempted(), [&](const auto& claim) {
            return claim.second.hasSameIdentity(identity);
        });
    });
    return windows;
}

CommandLineMatch RestoreRun::commandLines(const std::vector<SavedAssignment>& assignments,
                                          const std::vector<RestoreWindow>& windows) const {
    auto commandLines = readCommandLines(engine.backend().workspace(), assignments, windows);
    commandLines.addStartedProcesses(session.startedProcesses);
    return commandLines;
}

WindowMatchPlan RestoreRun::matches(const std::vector<SavedAssignment>& assignments,
                                    const std::vector<RestoreWindow>& windows,
                                    const std::map<std::uint32_t, std::uint32_t>& choices,
                                    const std::set<std::uint32_t>& skipped) const {
    return session.queue.matches(assignments, windows, choices, skipped,
                                 commandLines(assignments, windows));
}

void RestoreRun::readDesktop() const {
    // Comes first, so that a throw here leaves the last reading untouched.
    host.checkWindowAccess();
    desktop.refresh();
}

void RestoreRun::refreshScreens() const {
    host.checkWindowAccess();
    desktop.refreshDisplays();
    host.showScreens(desktop.displays());
}

void RestoreRun::refresh() const {
    readDesktop();
    showDesktop();
}

void RestoreRun::showDesktop() const {
    host.showDesktop(desktop.displays(), desktop.windows());
}

void RestoreRun::countCompletedWindows() const {
    // Assigned from the size rather than counted up, so repeated calls cannot count a line twice.
    const auto lines = static_cast<std::int64_t>(session.result.windows.size());
    host.updateRestoreProgress([lines](RestoreProgress& progress) { progress.completed = lines; });
}

void RestoreRun::revalidateRestoredWindows() const {
    // The check passes by returning and fails by throwing; the session decides from the error what
    // becomes of the success.
    session.revalidateSuccesses(
        [this](const AppWindow& window) { engine.validateIdentity(window); });
}

void RestoreRun::throwStopReason() const {
    if (session.result.preparationError)
        throw WynfoldError::message(*session.result.preparationError);
}

} // namespace wynfold
