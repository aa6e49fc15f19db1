/*
 * Passes the setup guide's questions and requests to the model, which answers itself or through
 * its window access, setup library and restorer. Nothing is kept here, so each call sees the model
 * as it is at that moment.
 */
#include "Wynfold/Model/ModelGuideHost.h"

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold {

bool ModelGuideHost::screensHaveSeparateSpaces() const {
    return model_.screensHaveSeparateDesktops();
}

void ModelGuideHost::askSystemForAccess() {
    model_.windowAccess().askSystem();
}

void ModelGuideHost::watchWindowAccess() {
    model_.windowAccess().watch();
}

void ModelGuideHost::readDesktop(OnboardingPreview preview) {
    model_.refresh(preview);
}

const SetupList& ModelGuideHost::setups() const {
    return model_.library().setups();
}

std::string ModelGuideHost::draftName() const {
    return model_.library().setupName();
}

Result<SavedSetup, std::string> ModelGuideHost::saveSetup(const SetupCapture& previewed) {
    return model_.library().saveSetup(std::nullopt, std::nullopt, previewed);
}

std::optional<std::string> ModelGuideHost::startTestRestore(const SavedSetup& setup) {
    // The restorer answers with a refusal or with nothing, so an empty result means only that it
    // did not refuse.
    const auto refusal = model_.restorer().restoreSetup(setup, ReviewOptions::whenUnclear,
                                                        RestoreOrigin::onboarding);
    if (!refusal)
        return std::nullopt;
    return refusal->sentence;
}

} // namespace wynfold
