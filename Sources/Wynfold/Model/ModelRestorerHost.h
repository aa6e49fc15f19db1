// The app model as the restorer and its runs see it: the setup library the run remembers into,
// the restore state and status it reports to, the guide's test restore, the move test, the
// overlay and the model's own picture of the desktop. The model keeps one; tests of the
// pipeline's steps make one on their own model.
#pragma once

#include "Wynfold/Model/RestorerHost.h"

namespace wynfold {

class WynfoldModel;

class ModelRestorerHost final : public RestorerHost {
public:
    explicit ModelRestorerHost(WynfoldModel& model)
        : model_(model) {}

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
    void storeSetupsBeside(SetupList setups, SetupWriteSettled finished) override;
    void settleSetupWrites() override;
    std::optional<PersistenceError> latestSetupWriteFailure() const override;
    AppReopenRecords& appReopenRecords() override;
    ChromeWindowRequestRecords& chromeWindowRequests() override;
    ChromeProfileResolver& chromeProfiles() override;
    void checkWindowAccess() override;
    void showDesktop(const std::vector<Display>& displays,
                     const std::vector<AppWindow>& windows) override;
    void showScreens(const std::vector<Display>& displays) override;
    void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) override;
    void setStatus(std::string status) override;
    void countCompletedMove() override;
    UsageAnalytics& analytics() override;
    void setRestoreReview(std::shared_ptr<RestoreReviewSession> session) override;

    // MARK: RestorerHost
    WorkspaceSurroundings surroundings() const override;
    const OnboardingProgress& guideProgress() const override;
    void readDesktop() override;
    void openWindowAccessHelp() override;
    bool claimTestRestore(const SavedSetup& setup) override;
    void finishTestRestore(const RestoreResult& result,
                           const std::optional<std::string>& runError) override;
    void restoreStarted() override;
    void beginOverlay(const SavedSetup& setup) override;
    void forgetLastMove() override;
    void setupRestored(const UUID& setupID) override;
    void saveReport() override;

private:
    WynfoldModel& model_;
};

} // namespace wynfold
