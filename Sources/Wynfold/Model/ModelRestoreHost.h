// The app model as the restore pipeline sees it: each of the pipeline's needs answered with the
// model's properties and operations. The model's restore hand-off makes one per run; tests of
// the pipeline's steps make one on their own model.
#pragma once

#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/RestoreRun/RestoreHost.h"

namespace wynfold {

class ModelRestoreHost final : public RestoreHost {
public:
    explicit ModelRestoreHost(WynfoldModel& model)
        : model_(model) {}

    // MARK: DesktopCleanupHost
    std::optional<SavedSetup> currentSetup(const UUID& id) override;
    void setRestorePhase(RestoreOverlayPhase phase) override;
    void setRestorePreparation(std::string text) override;
    void addActivity(std::string title, std::string detail, std::optional<bool> succeeded) override;

    // MARK: RestoreHost
    bool opensClosedApps() const override { return model_.preferences().openClosedApps(); }
    const SetupList& setups() const override { return model_.library().setups(); }
    bool setupsReadable() const override { return model_.library().setupsReadable(); }
    Result<void, PersistenceError> storeSetups(SetupList setups) override;
    AppReopenRecords& appReopenRecords() override { return model_.appReopenRecords(); }
    ChromeWindowRequestRecords& chromeWindowRequests() override {
        return model_.chromeWindowRequests();
    }
    ChromeProfileResolver& chromeProfiles() override { return model_.chromeProfiles(); }
    void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) override {
        model_.restoreState().updateRestoreProgress(change);
    }
    void setStatus(std::string status) override {
        model_.status().setLastStatus(std::move(status));
    }
    void showError(std::string sentence) override {
        model_.status().setLastError(std::move(sentence));
    }
    void countCompletedMove() override;
    UsageAnalytics& analytics() override { return model_.analytics(); }
    void setRestoreReview(std::shared_ptr<RestoreReviewSession> session) override {
        model_.restoreState().setRestoreReview(std::move(session));
    }

private:
    WynfoldModel& model_;
};

} // namespace wynfold
