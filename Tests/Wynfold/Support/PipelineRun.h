// A restore run of the pipeline on a test's model: the model's adapter and the run that every
// step of the pipeline takes. Keep it alive, with the session it names, while a step runs.
#pragma once

#include "Wynfold/Model/ModelRestoreHost.h"
#include "Wynfold/Restore/RestoreRun.h"

#include <stop_token>

namespace wynfold::testing {

struct PipelineRun {
    PipelineRun(WynfoldModel& model, RestoreSession& session, std::stop_token token = {})
        : host(model)
        , run{.host = host,
              .engine = model.engine(),
              .session = session,
              .token = std::move(token)} {}
    PipelineRun(const PipelineRun&) = delete;
    PipelineRun& operator=(const PipelineRun&) = delete;

    ModelRestoreHost host;
    RestoreRun run;
};

} // namespace wynfold::testing
