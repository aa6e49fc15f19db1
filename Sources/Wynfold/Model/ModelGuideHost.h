// The app model as the setup guide sees it: the backend's screens, window access, the model's
// reading of the desktop, the setup library's list, name and save, and the restorer's test
// restore.
#pragma once

#include "Wynfold/Model/GuideHost.h"

namespace wynfold {

class WynfoldModel;

class ModelGuideHost final : public GuideHost {
public:
    explicit ModelGuideHost(WynfoldModel& model)
        : model_(model) {}

    bool screensHaveSeparateSpaces() const override;
    void askSystemForAccess() override;
    void watchWindowAccess() override;
    void readDesktop(OnboardingPreview preview) override;
    const SetupList& setups() const override;
    std::string draftName() const override;
    Result<SavedSetup, std::string> saveSetup(const SetupCapture& previewed) override;
    std::optional<std::string> startTestRestore(const SavedSetup& setup) override;

private:
    WynfoldModel& model_;
};

} // namespace wynfold
