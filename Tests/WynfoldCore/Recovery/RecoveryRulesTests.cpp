// The named choices of app recovery, each on the inputs it decides from.
#include "WynfoldCore/Recovery/RecoveryRules.h"

#include <cmath>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Rules = RecoveryRules;

const std::string editor = "org.example.Editor";
const std::string browser = "com.google.Chrome";
// A fixed time, so that the limits below are tested exactly and don't depend on when the test
// runs.
const Date now{700000000};

SavedAssignment saved(std::uint32_t id, const std::string& bundleID = editor,
                      bool withProfile = false) {
    SavedAssignment result{.id = id, .bundleID = bundleID, .appName = "App"};
    if (withProfile)
        result.windowIdentity =
            SavedWindowIdentity{.browserProfile = BrowserProfile{"Default", "Person 1"}};
    return result;
}

// The launch date is the same for all windows, so identities built here differ only by number,
// process and app.
AppWindow live(std::uint32_t id, const std::string& bundleID = editor, std::int32_t pid = 40) {
    return AppWindow{.id = id, .pid = pid, .bundleID = bundleID, .launchDate = Date{100}};
}

std::shared_ptr<ApplicationLaunch> launch(ApplicationLaunch record) {
    return std::make_shared<ApplicationLaunch>(std::move(record));
}

// The deadline is 30 seconds plus 4 for each saved window with a browser profile, at most 90: 14
// give 30 + 56 = 86, while 16 would give 94 and are cut to 90. Windows are counted, not distinct
// profiles, since all of them carry "Default" here.
TEST(RecoveryRules, TheDeadlineGrowsWithSavedBrowserProfiles) {
    const auto setupWith = [](int profiles, int others) {
        SavedSetup setup;
        for (int i = 0; i < profiles; ++i)
            setup.assignments.push_back(saved(100 + i, i == 0 ? "" : browser, true));
        for (int i = 0; i < others; ++i)
            setup.assignments.push_back(saved(200 + i));
        return setup;
    };
    EXPECT_EQ(Rules::recoveryDeadline(setupWith(0, 3)), 30);
    EXPECT_EQ(Rules::recoveryDeadline(setupWith(1, 0)), 34) << "an empty bundle id counts too";
    EXPECT_EQ(Rules::recoveryDeadline(setupWith(14, 0)), 86);
    EXPECT_EQ(Rules::recoveryDeadline(setupWith(16, 3)), 90);

    const auto groups = Rules::bundleGroups(setupWith(1, 2));
    EXPECT_EQ(groups.size(), 1u) << "no group for an empty bundle id";
    EXPECT_EQ(groups.at(editor).size(), 2u);
    EXPECT_FALSE(Rules::hasBrowserProfiles(groups));
    // Of the two windows the first is dropped for its empty bundle id, so the answer rests on the
    // second.
    EXPECT_TRUE(Rules::hasBrowserProfiles(Rules::bundleGroups(setupWith(2, 0))));
}

// The ten seconds exclude their end: 9.9 is still starting up, 10 is not. An app that has not
// finished launching counts as starting up even without a date.
TEST(RecoveryRules, AnAppIsStartingUpUntilTenSecondsAfterItsLaunch) {
    const struct {
        AppInstance app;
        bool startingUp;
    } cases[] = {
        {{.launchDate = now.adding(-9.9)}, true},
        {{.launchDate = now.adding(-10)}, false},
        {{.launchDate = now.adding(5)}, true}, // in the future
        {{}, false},                           // finished, no date
        {{.isFinishedLaunching = false}, true},
    };
    for (const auto& example : cases)
        EXPECT_EQ(Rules::isStartingUp(example.app, now), example.startingUp);
}

TEST(RecoveryRules, OutstandingSavedWindowsAreThoseStillWaitedFor) {
    const Rules::ClaimedWindows claimed{{2, live(20).restoreIdentity()}};
    // The record must be finished and carry an error to end the wait.
    const ApplicationLaunches failed{
        {"org.example.Failed", launch({.finished = true, .error = "No such app."})}};
    // An error noted for the app ends the wait too, with no launch record needed.
    const Rules::LaunchErrors errors{{"org.example.Missing", "Missing is not installed."}};
    const std::set<std::string> settled{"org.example.Settled"};
    const struct {
        SavedAssignment assignment;
        bool outstanding;
    } cases[] = {
        {saved(1), true},
        {saved(2), false}, // claimed
        {saved(3, "org.example.Failed"), false},
        {saved(4, "org.example.Missing"), false},
        {saved(5, "org.example.Settled"), false},
        {saved(6, browser), false}, // a browser window saved without its profile
        {saved(7, browser, true), true},
    };
    for (const auto& example : cases)
        EXPECT_EQ(Rules::isOutstanding(example.assignment, claimed, errors, failed, settled),
                  example.outstanding)
            << example.assignment.id;

    // One unclaimed window is enough to make an app missing. The editor still lacks window 1,
    // while the other group's only window is claimed.
    const Rules::BundleGroups groups{{editor, {saved(1), saved(2)}},
                                     {"org.example.Done", {saved(2)}}};
    EXPECT_EQ(Rules::missingBundles(groups, claimed), std::set<std::string>{editor});
}

TEST(RecoveryRules, WindowsAreCheckedUntilConfirmedAndTheirChecksRunOut) {
    const std::set<std::string> missing{editor, browser};
    // The two flags say whether browser profiles were saved and whether the window is confirmed
    // already. Confirmation normally ends the checks; the browser case below is the exception,
    // because its profile is still wanted.
    EXPECT_TRUE(Rules::isCheckCandidate(live(1), missing, false, false));
    EXPECT_FALSE(Rules::isCheckCandidate(live(1), missing, false, true));
    EXPECT_FALSE(Rules::isCheckCandidate(live(1, "org.example.Other"), missing, false, false));
    EXPECT_TRUE(Rules::isCheckCandidate(live(2, browser), missing, true, true))
        << "a confirmed browser window of unknown profile, when profiles were saved";
    EXPECT_FALSE(Rules::isCheckCandidate(live(2, browser), missing, false, true));

    Rules::WindowChecks checks;
    EXPECT_TRUE(Rules::isDueForCheck(live(1), checks, now)) << "never checked";
    EXPECT_FALSE(Rules::checkRetry(live(1), checks));
    RestoreRetry retry;
    retry.begin(now);
    // Checks are found by window number but hold the window's identity as well, since a number can
    // pass to another process. `begin` has counted one attempt and set the next for a second
    // later.
    checks[1] = {live(1).restoreIdentity(), retry};
    EXPECT_FALSE(Rules::isDueForCheck(live(1), checks, now.adding(0.5)));
    EXPECT_TRUE(Rules::isDueForCheck(live(1), checks, now.adding(1)));
    EXPECT_TRUE(Rules::isDueForCheck(live(1, editor, 41), checks, now.adding(0.5)))
        << "the number now belongs to another process";
    // The identity differs in its process, so the old record is ignored and this window starts
    // with a full set of checks.
    EXPECT_FALSE(Rules::checkRetry(live(1, editor, 41), checks));
    EXPECT_EQ(Rules::checkRetry(live(1), checks)->attempts, 1);

    EXPECT_TRUE(Rules::needsCheck(live(1), editor, false, std::nullopt, checks));
    EXPECT_FALSE(Rules::needsCheck(live(1), browser, false, std::nullopt, checks)) << "other app";
    EXPECT_FALSE(Rules::needsCheck(live(1), editor, true, std::nullopt, checks));
    // The identity is present but empty, which counts the same as a profile not known.
    EXPECT_TRUE(Rules::needsCheck(live(2, browser), browser, true, SavedWindowIdentity{}, checks))
        << "confirmed, but its profile is not known";
    checks[1].retry.stop();
    EXPECT_FALSE(Rules::needsCheck(live(1), editor, false, std::nullopt, checks))
        << "four checks made: it no longer holds its app's settle test";
    // Stopping has no end: even an hour later the window is not due.
    EXPECT_FALSE(Rules::isDueForCheck(live(1), checks, now.adding(3600)));
}

// Window 2 drops out because its identity is among the claimed values; the key 7 is a saved number
// and plays no part. Window 3 fails the test passed in, which leaves window 1.
TEST(RecoveryRules, ConfirmedWindowsForReadinessAreTheUnclaimedStandardOnes) {
    const std::vector windows{live(1), live(2), live(3)};
    const Rules::ClaimedWindows claimed{{7, live(2).restoreIdentity()}};
    const auto confirmed = Rules::confirmedWindowsForReadiness(
        windows, claimed, [](const AppWindow& window) { return window.id != 3; });
    ASSERT_EQ(confirmed.size(), 1u);
    EXPECT_EQ(confirmed.front().id, 1u);
    EXPECT_TRUE(
        Rules::hasStandardWindow(editor, windows, [](const AppWindow& w) { return w.id == 3; }));
    // The test accepts all windows, so the refusal can only come from the app having none.
    EXPECT_FALSE(Rules::hasStandardWindow(browser, windows, [](const AppWindow&) { return true; }));
}

// An app is still launching while its launch record is unfinished or one of its instances is, so
// one finished instance does not hide another that is still coming up.
TEST(RecoveryRules, LaunchesAndRequestsUnderWay) {
    const ApplicationLaunches running{{editor, launch({})}};
    const ApplicationLaunches done{{editor, launch({.finished = true})}};
    const AppInstance launching{.pid = 40, .isFinishedLaunching = false};
    const AppInstance up{.pid = 40};
    EXPECT_TRUE(Rules::isStillLaunching(editor, {}, running));
    EXPECT_FALSE(Rules::isStillLaunching(editor, {up}, done));
    EXPECT_TRUE(Rules::isStillLaunching(editor, {up, launching}, done));

    // A reopen is pending while the process it was sent to still runs and fewer than three
    // activations were made. The two refusals below each break one of these conditions.
    AppLaunchAttempt attempt{.requestedAt = now, .pid = 40, .activationAttempts = 2};
    EXPECT_TRUE(Rules::isReopenPending(attempt, {up}, now.adding(1)));
    EXPECT_FALSE(Rules::isReopenPending(attempt, {}, now.adding(1)));
    attempt.activationAttempts = 3;
    EXPECT_FALSE(Rules::isReopenPending(attempt, {up}, now.adding(1)));

    EXPECT_FALSE(Rules::activationGapPassed(1.999));
    EXPECT_TRUE(Rules::activationGapPassed(2));
}

// An unfinished launch gives 0, as if it had completed just now. A completion time that lies in
// the future gives infinity, not a negative number, so a comparison with a minimum gap is met at
// once.
TEST(RecoveryRules, SecondsSinceLaunchCompletionNeverWaitOnAClockSetBack) {
    EXPECT_EQ(Rules::secondsSinceLaunchCompletion({}, now), 0) << "no answer yet";
    const ApplicationLaunch finished{.finished = true, .finishedAt = now};
    EXPECT_EQ(Rules::secondsSinceLaunchCompletion(finished, now.adding(4)), 4);
    EXPECT_TRUE(std::isinf(Rules::secondsSinceLaunchCompletion(finished, now.adding(-3600))))
        << "a clock set back an hour does not make the next activation wait an hour";
}

} // namespace
} // namespace wynfold
