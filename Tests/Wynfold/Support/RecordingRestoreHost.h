// The app's side of a restore for tests of the pipeline's steps, without the app model: the setups
// live in memory, and what the run tells the app (its progress, status, activity entries,
// moves, usage events and reviews) is kept as values the test reads. Reviews stay open for the
// test to end, or are answered by `answerReviews` while `runAnsweringReviews` turns the clock.
#pragma once

#include "Platform/Time/VirtualClock.h"
#include "Wynfold/Analytics/UsageAnalytics.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/RestoreRun/RestoreHost.h"
#include "WynfoldCore/Activity/ActivityEntry.h"
#include "WynfoldCore/Storage/UserDefaults.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::testing {

class RecordingRestoreHost final : public RestoreHost {
public:
    // `clock` stamps the usage events; `profiles` is the engine's resolver of browser profiles.
    RecordingRestoreHost(platform::MonotonicClock& clock, ChromeProfileResolver& profiles,
                         SetupList setups = {});

    // MARK: what the test decides

    // The "Open closed apps" setting; on, as a new user has it.
    bool openClosedApps = true;
    // False: setups.json was unreadable at start, so every write is refused.
    bool readable = true;
    // True: every write fails as a full disk makes it fail (or as `writeFailure` says), and the
    // list stays as it was.
    bool writesFail = false;
    std::optional<PersistenceError> writeFailure;
    // True: the next status the run sets while a write beside it is under way throws, as a
    // host that fails does.
    bool failsWhileWriting = false;
    // The engine whose trace a settled write counts in, as the app's is; none: nothing counts.
    WindowEngine* engine = nullptr;
    // Answers each review the run shows, when `runAnsweringReviews` meets it still open. Without
    // it the review waits for the test.
    std::function<void(RestoreReviewSession&)> answerReviews;

    // MARK: what the run told the app

    // The setups as the app holds them; a write beside the run is taken only once it is settled
    // (the run reads the newest list handed over, `setups`).
    const SetupList& heldSetups() const { return setups_; }
    // A write handed over beside the run is not settled yet.
    bool writingBeside() const { return writeBeside_.has_value(); }
    // Every list written, the oldest first.
    const std::vector<SetupList>& writes() const { return writes_; }
    // The restore progress shown; set it to show one, as the restorer does before a run.
    std::optional<RestoreProgress> progress;
    // The activity entries the run added, the oldest first.
    std::vector<ActivityEntry> activity;
    std::vector<std::string> statuses;
    int completedMoves = 0;
    int windowAccessChecks = 0;
    // The review shown now, and every request shown, the oldest first.
    std::shared_ptr<RestoreReviewSession> review;
    std::vector<RestoreReviewRequest> reviewRequests;
    // The usage events the run reported: consent is given in a distribution build, and they
    // wait in `pending()` as no country is ever found.
    const std::vector<UsageAnalytics::PendingEvent>& events() const {
        return analytics_->pending();
    }

    // The titles of the activity entries, the oldest first.
    std::vector<std::string> activityTitles() const;
    // The error a failed write gives.
    static PersistenceError failedWrite();

    // Turns `clock` until `done` holds, answering each review that is open with `answerReviews`
    // between two turns, as the sheet does; false when no timer is left or `limit` has passed
    // before `done` held, or a review waits that the script does not end.
    bool runAnsweringReviews(platform::VirtualClock& clock, const std::function<bool()>& done,
                             platform::Duration limit = std::chrono::hours(1));

    // MARK: DesktopCleanupHost
    std::optional<SavedSetup> currentSetup(const UUID& id) override;
    void setRestorePhase(RestoreOverlayPhase phase) override;
    void setRestorePreparation(std::string text) override;
    void addActivity(std::string title, std::string detail, std::optional<bool> succeeded) override;

    // MARK: RestoreHost
    bool opensClosedApps() const override { return openClosedApps; }
    const SetupList& setups() const override;
    bool setupsReadable() const override { return readable; }
    Result<void, PersistenceError> storeSetups(SetupList setups) override;
    void storeSetupsBeside(SetupList setups, SetupWriteSettled finished) override;
    void settleSetupWrites() override;
    std::optional<PersistenceError> latestSetupWriteFailure() const override {
        return latestFailure_;
    }
    AppReopenRecords& appReopenRecords() override { return appReopenRecords_; }
    ChromeWindowRequestRecords& chromeWindowRequests() override { return chromeWindowRequests_; }
    ChromeProfileResolver& chromeProfiles() override { return profiles_; }
    void checkWindowAccess() override { ++windowAccessChecks; }
    void updateRestoreProgress(const std::function<void(RestoreProgress&)>& change) override;
    void setStatus(std::string status) override;
    void countCompletedMove() override { ++completedMoves; }
    UsageAnalytics& analytics() override { return *analytics_; }
    void setRestoreReview(std::shared_ptr<RestoreReviewSession> session) override;

private:
    struct WriteBeside {
        SetupList setups;
        SetupWriteSettled finished;
    };

    // Takes `setups` as written, or refuses them; what a write does, beside the run or not.
    Result<void, PersistenceError> write(SetupList setups);

    ChromeProfileResolver& profiles_;
    UserDefaults defaults_;
    std::unique_ptr<UsageAnalytics> analytics_;
    AppReopenRecords appReopenRecords_;
    ChromeWindowRequestRecords chromeWindowRequests_;
    SetupList setups_;
    std::vector<SetupList> writes_;
    std::optional<WriteBeside> writeBeside_;
    std::optional<PersistenceError> latestFailure_;
};

} // namespace wynfold::testing
