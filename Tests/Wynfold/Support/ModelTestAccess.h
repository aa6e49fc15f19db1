// Puts a test's model straight into states that in the app only the model's own operations
// reach: a busy model, a picture of windows, a guide put off, a restore in progress. The model's
// setters of such properties are private; this is the one way around them, for tests only.
#pragma once

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold::testing {

struct ModelTestAccess {
    explicit ModelTestAccess(WynfoldModel& model)
        : model(model) {}

    void setDisplays(std::vector<Display> value) { model.setDisplays(std::move(value)); }
    void setWindows(std::vector<AppWindow> value) { model.setWindows(std::move(value)); }
    void setSetups(std::vector<SavedSetup> value) { model.setSetups(std::move(value)); }
    void setIsBusy(bool value) { model.setIsBusy(value); }
    void setHasAccessibility(bool value) { model.setHasAccessibility(value); }
    void setDesktopBackendAvailable(bool value) { model.setDesktopBackendAvailable(value); }
    void setSetupUpdateCapture(std::optional<SetupCapture> value) {
        model.setSetupUpdateCapture(std::move(value));
    }
    void setSetupUpdateError(std::optional<std::string> value) {
        model.setSetupUpdateError(std::move(value));
    }
    void setRestoreProgress(std::optional<RestoreProgress> value) {
        model.setRestoreProgress(std::move(value));
    }
    void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) {
        model.updateRestoreProgress(change);
    }
    void setCurrentSetupID(std::optional<UUID> value) { model.setCurrentSetupID(value); }
    void setHomeScreens(std::vector<HomeScreen> value) { model.setHomeScreens(std::move(value)); }
    void setSetupChangeTracker(SetupChangeTracker value) {
        model.setSetupChangeTracker(std::move(value));
    }
    void setPreviousSetupComposition(std::optional<SavedSetup> value) {
        model.setPreviousSetupComposition(std::move(value));
    }
    void setMenuBarNotice(std::optional<std::string> value) {
        model.setMenuBarNotice(std::move(value));
    }
    void setOnboarding(OnboardingProgress value) { model.setOnboarding(std::move(value)); }
    void setOnboardingCapture(std::optional<SetupCapture> value) {
        model.setOnboardingCapture(std::move(value));
    }

    WynfoldModel& model;
};

} // namespace wynfold::testing
