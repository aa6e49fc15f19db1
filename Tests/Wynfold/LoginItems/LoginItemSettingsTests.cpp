// The launch-at-login state over a slow service on the virtual clock: what a change does for
// each status, how failures read, and that nothing overwrites a change while it runs.
#include "Platform/Time/VirtualClock.h"
#include "Support/RunTask.h"
#include "Wynfold/LoginItems/LoginItemSettings.h"
#include "Wynfold/Runtime/Sleep.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using namespace std::chrono_literals;

// Answers each request one second later; a test scripts the status and the failures.
struct SlowService final : LoginItemService {
    platform::VirtualClock& clock;
    // The status seen by the settings. A test can change it directly, as if it had been changed
    // outside the app.
    LoginItemStatus current = LoginItemStatus::notRegistered;
    std::optional<std::string> registerError;
    // Applied together with registerError, since a registration can report an error and still
    // leave a new status, such as one awaiting approval.
    LoginItemStatus statusAfterFailedRegister = LoginItemStatus::notRegistered;
    std::optional<std::string> unregisterError;
    // Counted when a request is made, before its wait, so failed and unfinished requests are
    // included.
    int registrations = 0;
    int unregistrations = 0;

    explicit SlowService(platform::VirtualClock& clock)
        : clock(clock) {}

    LoginItemStatus status() override { return current; }
    QCoro::Task<std::optional<std::string>> registerApp() override {
        ++registrations;
        // The task is suspended here until the test moves the clock, which gives the tests a
        // second in which a change is running. The scripted error is read only after it.
        co_await sleep(clock, 1s, {});
        if (registerError) {
            current = statusAfterFailedRegister;
            co_return registerError;
        }
        current = LoginItemStatus::enabled;
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<std::string>> unregisterApp() override {
        ++unregistrations;
        co_await sleep(clock, 1s, {});
        // Unlike a failed registration, a failed removal leaves the status as it was.
        if (unregisterError)
            co_return unregisterError;
        current = LoginItemStatus::notRegistered;
        co_return std::nullopt;
    }
    std::optional<std::filesystem::path> startupFolder() const override { return std::nullopt; }
    std::optional<std::string> makeStartupFolder() override { return std::nullopt; }
};

struct LoginItemSettingsTest : ::testing::Test {
    // Declared before the service, which keeps a reference to it.
    platform::VirtualClock clock;
    SlowService service{clock};

    // Runs a change to its end, including the service's one-second wait, so the settings have
    // their final state on return.
    void change(LoginItemSettings& settings, bool enabled) {
        testing::runToEnd(clock, settings.setEnabled(enabled));
    }
};

// A service call is made only when it could change something: turning on an app that is enabled or
// awaiting approval calls nothing, and neither does turning off one that is not registered. A
// status of notFound leads to a call in both directions.
TEST_F(LoginItemSettingsTest, WhatAChangeCallsForEachStatus) {
    struct Case {
        LoginItemStatus before;
        bool enabled;
        int registrations;
        int unregistrations;
        LoginItemStatus after;
    };
    const Case cases[] = {
        {LoginItemStatus::notRegistered, true, 1, 0, LoginItemStatus::enabled},
        {LoginItemStatus::notFound, true, 1, 0, LoginItemStatus::enabled},
        {LoginItemStatus::enabled, true, 0, 0, LoginItemStatus::enabled},
        {LoginItemStatus::requiresApproval, true, 0, 0, LoginItemStatus::requiresApproval},
        {LoginItemStatus::enabled, false, 0, 1, LoginItemStatus::notRegistered},
        {LoginItemStatus::requiresApproval, false, 0, 1, LoginItemStatus::notRegistered},
        {LoginItemStatus::notFound, false, 0, 1, LoginItemStatus::notRegistered},
        {LoginItemStatus::notRegistered, false, 0, 0, LoginItemStatus::notRegistered},
    };
    for (const auto& test : cases) {
        // A new service for each case starts the counts at zero, and its status is set before the
        // settings are built on it.
        SlowService fresh(clock);
        fresh.current = test.before;
        LoginItemSettings settings(fresh);
        testing::runToEnd(clock, settings.setEnabled(test.enabled));
        EXPECT_EQ(fresh.registrations, test.registrations);
        EXPECT_EQ(fresh.unregistrations, test.unregistrations);
        EXPECT_EQ(settings.status(), test.after);
        EXPECT_FALSE(settings.isUpdating());
        EXPECT_EQ(settings.errorMessage(), std::nullopt);
    }
}

// While the first request waits for the service, a second one ends at once without a call of its
// own, and a refresh is ignored. The new status is taken over when the first request ends.
TEST_F(LoginItemSettingsTest, ASecondRequestAndRefreshesWaitForTheRunningOne) {
    LoginItemSettings settings(service);
    auto first = testing::start(settings.setEnabled(true));
    EXPECT_TRUE(settings.isUpdating());

    auto second = testing::start(settings.setEnabled(true));
    // Finished although the clock has not moved, so it did not wait for the first request or for
    // the service.
    EXPECT_TRUE(second->finished);
    // The service already reports the new status, but the page keeps the one it had.
    service.current = LoginItemStatus::enabled;
    settings.refresh();
    EXPECT_EQ(settings.status(), LoginItemStatus::notRegistered);

    clock.runUntil([&] { return first->finished; });
    EXPECT_EQ(service.registrations, 1);
    EXPECT_EQ(settings.status(), LoginItemStatus::enabled);
    EXPECT_FALSE(settings.isUpdating());
}

// The message joins a text for the direction of the change with the service's own words, while the
// status shows what the service reports afterwards.
TEST_F(LoginItemSettingsTest, FailuresKeepTheirTextBesideTheResultingStatus) {
    service.registerError = "The disk is full.";
    LoginItemSettings settings(service);
    change(settings, true);
    EXPECT_EQ(settings.errorMessage(), "Couldn’t enable Launch at login. The disk is full.");
    EXPECT_EQ(settings.status(), LoginItemStatus::notRegistered);

    // A refresh that finds the same status keeps the text; a new status clears it.
    settings.refresh();
    EXPECT_TRUE(settings.errorMessage());
    service.current = LoginItemStatus::notFound;
    settings.refresh();
    EXPECT_EQ(settings.errorMessage(), std::nullopt);
    EXPECT_EQ(settings.status(), LoginItemStatus::notFound);

    service.current = LoginItemStatus::enabled;
    service.unregisterError = "Permission denied.";
    // Lets the settings take over the enabled status before the change, so that the removal starts
    // from it and its failure leaves it in place.
    settings.refresh();
    change(settings, false);
    EXPECT_EQ(settings.errorMessage(), "Couldn’t disable Launch at login. Permission denied.");
    EXPECT_EQ(settings.status(), LoginItemStatus::enabled);
}

// The service reports an error just as in the test above, but the resulting status decides: a
// registration that awaits approval has been accepted, so its error is not shown.
TEST_F(LoginItemSettingsTest, ARegistrationAwaitingApprovalIsNoFailure) {
    service.registerError = "Operation not permitted.";
    service.statusAfterFailedRegister = LoginItemStatus::requiresApproval;
    LoginItemSettings settings(service);
    change(settings, true);
    EXPECT_EQ(settings.errorMessage(), std::nullopt);
    EXPECT_EQ(settings.status(), LoginItemStatus::requiresApproval);
}

TEST_F(LoginItemSettingsTest, ANewChangeClearsTheOldFailure) {
    service.registerError = "The disk is full.";
    LoginItemSettings settings(service);
    change(settings, true);
    service.registerError.reset();
    auto running = testing::start(settings.setEnabled(true));
    // Checked while the new request is still waiting, so the old text must go when a change starts
    // and not when it succeeds.
    EXPECT_EQ(settings.errorMessage(), std::nullopt);
    clock.runUntil([&] { return running->finished; });
    EXPECT_EQ(settings.status(), LoginItemStatus::enabled);
}

// The settings are destroyed while their task is suspended. The task must still finish its call to
// the service, without using the destroyed object when it resumes.
TEST_F(LoginItemSettingsTest, TheChangeRunsToItsEndWhenThePageGoesAway) {
    auto settings = std::make_unique<LoginItemSettings>(service);
    auto running = testing::start(settings->setEnabled(true));
    settings.reset();
    clock.runUntil([&] { return running->finished; });
    // Read from the service, since the settings no longer exist.
    EXPECT_EQ(service.current, LoginItemStatus::enabled);
}

} // namespace
} // namespace wynfold
