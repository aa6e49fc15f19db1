// An updater in memory, the peer of the feed updater: it does what its script says and reports
// nothing by itself. Tests and the screenshot program play the updater's part through `driver`
// and `delegate`, exactly as the feed updater calls them.
#pragma once

#include "Wynfold/Updates/Updater.h"

namespace wynfold {

class ScriptedUpdater final : public Updater {
public:
    ScriptedUpdater(UpdateUserDriver& driver, UpdaterDelegate& delegate)
        : driver(driver)
        , delegate(delegate) {}

    // A factory that also hands back the updater it makes, through `made`.
    static UpdaterFactory factory(ScriptedUpdater** made);

    UpdateUserDriver& driver;
    UpdaterDelegate& delegate;

    // MARK: the script
    bool configured = true;
    std::optional<UpdateError> startError;  // what the next start fails with; none: it succeeds
    int startCount = 0;                     // starts asked for, successful or not
    int checkCount = 0;                     // checks asked for by the user
    std::optional<UpdateError> lastRefusal; // what the delegate answered to the last check

    // Changes an observable value and tells the observer, as the updater does.
    void setCanCheck(bool value);
    void setLastCheck(std::optional<Date> value);

    // MARK: Updater
    std::optional<UpdateError> start() override;
    bool isConfigured() const override { return configured; }
    bool canCheckForUpdates() const override { return canCheck_; }
    void checkForUpdates() override;
    bool automaticallyChecksForUpdates() const override { return automaticallyChecks_; }
    void setAutomaticallyChecksForUpdates(bool value) override;
    std::optional<Date> lastUpdateCheckDate() const override { return lastCheck_; }
    void observeChanges(std::function<void()> changed) override { changed_ = std::move(changed); }

private:
    void notify() {
        if (changed_)
            changed_();
    }

    bool canCheck_ = false;
    bool automaticallyChecks_ = false;
    std::optional<Date> lastCheck_;
    std::function<void()> changed_;
};

} // namespace wynfold
