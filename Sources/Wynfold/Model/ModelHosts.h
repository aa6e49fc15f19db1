// The model's adapters, one for each feature object's host: through them a feature asks the rest
// of the app for what it needs. Each holds the model and nothing else.
#pragma once

#include "Wynfold/Model/ModelFeatureHosts.h"
#include "Wynfold/Model/ModelGuideHost.h"
#include "Wynfold/Model/ModelRestorerHost.h"
#include "Wynfold/Model/ModelSetupHost.h"

namespace wynfold {

struct ModelHosts {
    ModelHosts(WynfoldModel& model, platform::PlatformBackend& backend)
        : moveTest(model)
        , setupLibrary(model)
        , feedback(model)
        , guide(model)
        , windowAccess(backend)
        , restorer(model) {}

    ModelMoveTestHost moveTest;
    ModelSetupHost setupLibrary;
    ModelFeedbackFormHost feedback;
    ModelGuideHost guide;
    BackendWindowAccess windowAccess;
    ModelRestorerHost restorer;
};

} // namespace wynfold
