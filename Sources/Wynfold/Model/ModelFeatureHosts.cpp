/*
 * Passes window access questions to the platform backend and the system bridge, and the move
 * test's and feedback form's requests to the model, keeping no answer in between.
 */
#include "Wynfold/Model/ModelFeatureHosts.h"

#include "Platform/PlatformBackend.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldSystem/WynfoldSystem.h"

namespace wynfold {

bool BackendWindowAccess::isTrusted() const {
    return backend_.accessibility().isProcessTrusted();
}

void BackendWindowAccess::ask() {
    WynfoldRequestAccessibility();
}

void ModelMoveTestHost::checkWindowAccess() {
    model_.windowAccess().check();
}

bool ModelFeedbackFormHost::settingsMayShow() const {
    return model_.canShowSettings();
}

} // namespace wynfold
