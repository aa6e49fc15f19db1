// The features as the restore pipeline sees them: each of the pipeline's needs answered with the
// properties and operations of the features the restorer writes. The restorer makes one per run;
// tests of the pipeline's steps make one on their own model's restorer.
#pragma once

#include "Wynfold/Model/Restorer.h"
#include "Wynfold/RestoreRun/RestoreHost.h"

namespace wynfold {

class RestorerHost final : public RestoreHost {
public:
    explicit RestorerHost(Restorer& restorer)
        : in_(restorer.in_)
        , restorer_(restorer) {}

    // MARK: DesktopCleanupHost
    std::optional<SavedSetup> currentSetup(const UUID& id) override;
    void setRestorePhase(RestoreOverlayPhase phase) override;
    void setRestorePreparation(std::string text) override;
    void addActivity(std::string title, std::string detail, std::optional<bool> succeeded) override;

    // MARK: RestoreHost
    bool opensClosedApps() const override;
    const SetupList& setups() const override;
    bool setupsReadable() const override;
    Result<void, PersistenceError> storeSetups(SetupList setups) override;
    void storeSetupsBeside(SetupList setups, std::function<void(bool written)> finished) override;
    void settleSetupWrites() override;
    AppReopenRecords& appReopenRecords() override { return restorer_.appReopenRecords(); }
    ChromeWindowRequestRecords& chromeWindowRequests() override {
        return restorer_.chromeWindowRequests();
    }
    ChromeProfileResolver& chromeProfiles() override { return in_.chromeProfiles; }
    void checkWindowAccess() override;
    void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) override;
    void setStatus(std::string status) override;
    void showError(std::string sentence) override;
    void countCompletedMove() override;
    UsageAnalytics& analytics() override { return in_.analytics; }
    void setRestoreReview(std::shared_ptr<RestoreReviewSession> session) override;

private:
    Restorer::Inputs& in_;
    Restorer& restorer_;
};

} // namespace wynfold
