// A restore run of the pipeline's steps on the engine world alone: a recording host in place of
// the app, the run's reading of the desktop (the test's reading as it stands) and the run that
// every step takes. Keep it alive, with the host and the session it names, while a step runs.
#pragma once

#include "Support/EngineWorld.h"
#include "Support/RecordingRestoreHost.h"
#include "Wynfold/RestoreRun/RestoreRun.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace wynfold::testing {

struct RecordedRestoreRun {
    RecordedRestoreRun(WindowEngine& engine, RecordingRestoreHost& host, RestoreSession& session,
                       DesktopReading reading, std::stop_token token = {})
        : desktop(std::move(reading))
        , run{.host = host,
              .engine = engine,
              .session = session,
              .desktop = desktop,
              .token = std::move(token)} {}
    // The run's writes of the setups are settled and its trace ends with it, as the pipeline's
    // are.
    ~RecordedRestoreRun() {
        run.host.settleSetupWrites();
        run.engine.setTraceSink(nullptr);
    }
    RecordedRestoreRun(const RecordedRestoreRun&) = delete;
    RecordedRestoreRun& operator=(const RecordedRestoreRun&) = delete;

    DesktopReading desktop;
    RestoreRun run;
};

// The desktop as the engine reads it now, as the app's picture holds it after a refresh.
inline DesktopReading readDesktop(WindowEngine& engine) {
    DesktopReading reading(engine, {}, {});
    reading.refresh();
    return reading;
}

// Starts a restore of `setup` as the restorer does: the session from the screens connected in
// `reading`, a fresh trace the engine writes to, and the starting progress.
inline RestoreSession& startRestoreSession(WindowEngine& engine, RecordingRestoreHost& host,
                                           const DesktopReading& reading, const SavedSetup& setup,
                                           std::optional<RestoreSession>& session) {
    std::vector<std::string> ids;
    for (const auto& screen : reading.connectedScreens())
        ids.push_back(screen.id);
    session.emplace(setup, ids, engine.desktopSessionID());
    session->trace = RestoreTrace(engine.backend().clock().now());
    engine.setTraceSink(&session->trace);
    host.engine = &engine;
    host.progress = RestoreProgress::starting(setup);
    return *session;
}

} // namespace wynfold::testing
