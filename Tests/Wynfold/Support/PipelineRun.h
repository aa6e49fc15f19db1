// A restore run of the pipeline on a test's model: the model's restorer host, the run's reading of
// the desktop (from the model's picture as it stands) and the run that every step of the pipeline
// takes. Keep it alive, with the session it names, while a step runs.
#pragma once

#include "Wynfold/Model/ModelRestorerHost.h"
#include "Wynfold/RestoreRun/RestoreRun.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace wynfold::testing {

struct PipelineRun {
    PipelineRun(WynfoldModel& model, RestoreSession& session, std::stop_token token = {})
        : host(model)
        , desktop(model.engine(), model.picture().displays(), model.picture().windows())
        , run{.host = host,
              .engine = model.engine(),
              .session = session,
              .desktop = desktop,
              .token = std::move(token)} {}
    // The run's writes of setups.json are settled and its trace ends with it, as the
    // pipeline's do.
    ~PipelineRun() {
        host.settleSetupWrites();
        run.engine.setTraceSink(nullptr);
    }
    PipelineRun(const PipelineRun&) = delete;
    PipelineRun& operator=(const PipelineRun&) = delete;

    ModelRestorerHost host;
    DesktopReading desktop;
    RestoreRun run;
};

// Starts the session's trace and gives it to the model's engine, as a run of the pipeline does.
inline void startRestoreTrace(WynfoldModel& model, RestoreSession& session) {
    session.trace = RestoreTrace(model.engine().backend().clock().now());
    model.engine().setTraceSink(&session.trace);
}

// Starts a restore of `setup` as the model does: the session from the screens connected now, a
// fresh trace and the starting progress.
inline RestoreSession& startRestoreSession(WynfoldModel& model, const SavedSetup& setup,
                                           std::optional<RestoreSession>& session) {
    std::vector<std::string> ids;
    for (const auto& screen : model.picture().connectedScreens())
        ids.push_back(screen.id);
    session.emplace(setup, ids, model.engine().desktopSessionID());
    startRestoreTrace(model, *session);
    model.restoreState().begin(RestoreProgress::starting(setup));
    return *session;
}

} // namespace wynfold::testing
