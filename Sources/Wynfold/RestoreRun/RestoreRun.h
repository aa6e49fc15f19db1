// One restore run as every step of the pipeline and app recovery see it: the model's side, the
// engine, the run's session, its reading of the desktop and its stop, with the few readings that
// several steps share. Whoever starts the run keeps it, and the session it names, alive until the
// last step has ended.
#pragma once

#include "Platform/Time/MonotonicClock.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/RestoreRun/DesktopReading.h"
#include "Wynfold/RestoreRun/RestoreHost.h"
#include "Wynfold/RestoreRun/RestoreSession.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Matching/WindowMatchPlan.h"

#include <cstdint>
#include <map>
#include <set>
#include <stop_token>
#include <string>
#include <vector>

namespace wynfold {

struct RestoreRun {
    RestoreHost& host;
    WindowEngine& engine;
    RestoreSession& session;
    // The desktop as the run last read it; the steps read it again where they need it fresh.
    DesktopReading& desktop;
    std::stop_token token; // "Stop restore" and a screen change request it

    platform::MonotonicClock& clock() const { return engine.backend().clock(); }
    Date now() const { return clock().date(); }

    // Both the engine's Desktop-service session and the sorted connected screens are those the
    // run began with.
    bool configurationUnchanged() const;
    // The connected screens' ids in ascending plain text order.
    std::vector<std::string> sortedScreenIDs() const;
    // The ordinary windows that no saved window of the run has claimed, in their order.
    std::vector<AppWindow> remainingWindows() const;
    // What the command lines of these live windows' processes tell, read now, with the processes
    // the run started for saved windows.
    CommandLineMatch commandLines(const std::vector<SavedAssignment>& assignments,
                                  const std::vector<RestoreWindow>& windows) const;
    // The session's match plan over these live windows, which never pairs a saved window with a
    // window whose process runs another command than the one the saved window keeps.
    WindowMatchPlan matches(const std::vector<SavedAssignment>& assignments,
                            const std::vector<RestoreWindow>& windows,
                            const std::map<std::uint32_t, std::uint32_t>& choices,
                            const std::set<std::uint32_t>& skipped) const;
    // The progress's `completed` follows the number of result lines.
    void countCompletedWindows() const;
    // Checks every window the run restored again with the engine's identity check.
    void revalidateRestoredWindows() const;
    // Throws the run's stop reason, when it has one, as a `WynfoldError` with its sentence.
    void throwStopReason() const;

    // Read the desktop again, as every reading of the app does: window access is asked of the
    // system first, so that access removed while the run lasts cancels it.
    void readDesktop() const;
    // Reads the desktop again and has the app show that reading, as the app's own refresh does:
    // at the steps after which the window list and the setup cards follow the restore.
    void refresh() const;
    // Reads the screens and their Desktops again, without the windows, and has the app show
    // them: the move loop's reading before each window.
    void refreshScreens() const;
    // Has the app show the desktop as the run last read it, without reading it again.
    void showDesktop() const;
};

} // namespace wynfold
