// The browser's request rules: which profiles lack windows, which windows answer a request, how
// a request resolves, when it expires, and which process and saved window a request is for.
#include "WynfoldCore/Recovery/ChromeProfileLaunchPlan.h"
#include "WynfoldCore/Recovery/ChromeWindowOpenAttempt.h"
#include "WynfoldCore/Recovery/RecoveryRules.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Deficit = ChromeProfileLaunchPlan::Deficit;
using Attempt = ChromeWindowOpenAttempt;
using Rules = RecoveryRules;

const std::string browser(BrowserProfile::browserBundleID);
const std::string editor = "org.example.Editor";
// The first value is the profile's folder and the second its display name. The folder is what
// tells profiles apart in the tests below.
const BrowserProfile work{"Default", "Work"};
const BrowserProfile home{"Profile 2", "Home"};
const Date launched{600000000};
const Date now{700000000};

// Builds a saved window, by default one of the browser. Without a profile the whole window
// identity stays unset, which is how the tests express a saved window whose profile is not known.
SavedAssignment saved(std::uint32_t id, std::optional<BrowserProfile> profile,
                      const std::string& bundleID = browser) {
    SavedAssignment result{.id = id, .bundleID = bundleID, .appName = "Chrome"};
    if (profile)
        result.windowIdentity = SavedWindowIdentity{.browserProfile = std::move(profile)};
    return result;
}

// Builds an open window. The default process number and launch date are the same for each, so
// windows made with just a number and a profile belong to one browser instance. A test changes
// either value to stand for another process or a relaunch.
RestoreWindow live(std::uint32_t id, std::optional<BrowserProfile> profile, std::int32_t pid = 70,
                   std::optional<Date> launchDate = launched,
                   const std::string& bundleID = browser) {
    RestoreWindow window{.id = id, .pid = pid, .bundleID = bundleID, .launchDate = launchDate};
    if (profile)
        window.identity = SavedWindowIdentity{.browserProfile = std::move(profile)};
    return window;
}

TEST(ChromeProfileLaunchPlan, DeficitsCountSavedWindowsWithoutALiveWindowOfTheirProfile) {
    const auto deficits = [](std::vector<SavedAssignment> saved, std::vector<RestoreWindow> live) {
        return ChromeProfileLaunchPlan::deficits(saved, live);
    };
    // A deficit holds the profile, how many windows are missing and how many are open: two saved
    // and one open give 1 and 1, two saved and none open give 2 and 0. Saved windows are grouped
    // by folder, so Old name and Work, both in Default, make one deficit. A surplus of open
    // windows yields no entry instead of a negative count. The folder name ending in a newline
    // checks that the whole name must be valid, not just its start.
    const struct {
        const char* name;
        std::vector<SavedAssignment> assignments;
        std::vector<RestoreWindow> windows;
        std::vector<Deficit> expected;
    } cases[] = {
        {"two saved in Default, one open",
         {saved(1, work), saved(2, work)},
         {live(10, work)},
         {{work, 1, 1}}},
        {"\"Default\" comes before a numbered folder",
         {saved(1, home), saved(2, work)},
         {},
         {{work, 1, 0}, {home, 1, 0}}},
        {"a live window of unknown profile holds every deficit back",
         {saved(1, home), saved(2, work)},
         {live(10, std::nullopt)},
         {}},
        {"a window of another app with no profile changes nothing",
         {saved(1, work)},
         {live(10, std::nullopt, 80, launched, editor)},
         {{work, 1, 0}}},
        {"the name saved first names the deficit",
         {saved(1, BrowserProfile{"Default", "Old name"}), saved(2, work)},
         {},
         {{{"Default", "Old name"}, 2, 0}}},
        {"a guest or system folder, or none, is never asked for",
         {saved(1, BrowserProfile{"Guest Profile", "Guest"}),
          saved(2, BrowserProfile{"System Profile", "System"}),
          saved(3, BrowserProfile{"Profile 1\n", "Newline"}), saved(4, std::nullopt)},
         {},
         {}},
        {"saved windows of other apps do not count", {saved(1, work, editor)}, {}, {}},
        {"more live windows than saved ones",
         {saved(1, work)},
         {live(10, work), live(11, work)},
         {}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(deficits(example.assignments, example.windows), example.expected);
    }
}

TEST(ChromeWindowOpenAttempt, NewWindowsAreThoseOfTheProfileThatWereNotOpenBefore) {
    // The baseline is what was open when the request was made. A window counts as the same one
    // only if its number, process and launch date all agree; the profile recorded here plays no
    // part in that.
    const Attempt attempt{
        .profile = work,
        .baseline = {live(10, std::nullopt), live(11, home), live(12, work, 70, std::nullopt)}};
    auto retitled = live(10, work); // was open before, and now shows the requested profile
    retitled.title = "New Tab";
    // Number 10 appears twice on purpose. The first agrees with the baseline in process and launch
    // date and is left out, while the last has a later launch date and counts as new.
    const std::vector windows{
        retitled,
        live(11, work, 71),                     // the number reused by another process
        live(12, work, 70, std::nullopt),       // absent launch dates equal each other
        live(13, work, 70, launched.adding(5)), // new
        live(14, home),                         // another profile
        live(15, work, 70, launched, editor),   // another app
        live(10, work, 70, launched.adding(1)), // the number reused by a relaunched browser
    };
    const auto found = attempt.newWindows(windows);
    std::vector<std::uint32_t> numbers;
    for (const auto& window : found)
        numbers.push_back(window.id);
    // The order is that of the windows passed in, not sorted by number, which is why 10 comes
    // last.
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{11, 13, 10}));
    // The number alone would not tell which of the two windows numbered 10 was kept; the launch
    // date does.
    EXPECT_EQ(found.back().launchDate, launched.adding(1));
}

// The rules apply in this order: wait until the browser has settled, report new windows of the
// profile, wait while the launch runs, report its error, and then report a changed process if the
// request is tied to one. If none of them applies, the request goes on waiting. Most rows would
// meet a later rule too, so moving a rule changes a result.
TEST(ChromeWindowOpenAttempt, ResolutionTakesTheFirstMatchingRule) {
    const std::vector<RestoreWindow> before{live(10, home)};
    const std::vector<RestoreWindow> arrivedWindow{live(10, home), live(11, work)};
    // Without a process number the request cannot notice that its process has changed, so it keeps
    // waiting even when no browser runs.
    const Attempt untied{.profile = work, .baseline = before};
    Attempt tied = untied;
    tied.pid = 70;
    tied.launchDate = launched;
    const std::optional<std::string> noError;
    const std::optional<std::string> error = "The browser could not be started.";
    const Attempt::BrowserFacts notSettled{.settled = false, .launchFinished = true};
    const Attempt::BrowserFacts stillLaunching{.settled = true, .launchFinished = false};
    const Attempt::BrowserFacts settledAfterLaunch{.settled = true, .launchFinished = true};
    // New windows whose profile the browser has not told yet.
    const std::vector<RestoreWindow> untoldWindow{live(10, home), live(11, std::nullopt)};
    // Only window 11 may be reported as arrived. Window 12 is new as well, but its profile is
    // unknown, so it must not be handed over with it.
    const std::vector<RestoreWindow> alsoOneOfTheProfile{live(10, home), live(11, work),
                                                         live(12, std::nullopt)};

    // The table keeps references to the attempts, so both must outlive it, and a later change to
    // either would show in the rows.
    const struct {
        const char* name;
        const Attempt& attempt;
        std::vector<RestoreWindow> windows;
        Attempt::BrowserFacts browser;
        std::optional<std::string> launchError;
        std::optional<std::int32_t> currentPID;
        std::optional<Date> currentLaunch;
        Attempt::Resolution expected;
    } cases[] = {
        {"not settled, even with a new window", tied, arrivedWindow, notSettled, noError, 70,
         launched, Attempt::Waiting{}},
        {"a new window of the profile", tied, arrivedWindow, stillLaunching, noError, 70, launched,
         Attempt::Arrived{{live(11, work)}}},
        {"a new window wins over a launch error", tied, arrivedWindow, settledAfterLaunch, error,
         std::nullopt, std::nullopt, Attempt::Arrived{{live(11, work)}}},
        {"a new window of the profile wins over one whose profile is not told", tied,
         alsoOneOfTheProfile, settledAfterLaunch, noError, 70, launched,
         Attempt::Arrived{{live(11, work)}}},
        {"a new window whose profile is not told yet is taken for no profile's", tied, untoldWindow,
         settledAfterLaunch, noError, 70, launched, Attempt::Waiting{}},
        {"… also before the request knows its process", untied, untoldWindow, settledAfterLaunch,
         noError, 70, launched, Attempt::Waiting{}},
        {"the launch still runs", tied, before, stillLaunching, noError, std::nullopt, std::nullopt,
         Attempt::Waiting{}},
        {"the launch failed", tied, before, settledAfterLaunch, error, 70, launched,
         Attempt::Failed{*error}},
        {"the request's process still runs", tied, before, settledAfterLaunch, noError, 70,
         launched, Attempt::Waiting{}},
        {"no process known for the request, and none runs (a browser that exited as it "
         "started)",
         untied, before, settledAfterLaunch, noError, std::nullopt, std::nullopt,
         Attempt::Waiting{}},
        {"the browser quit", tied, before, settledAfterLaunch, noError, std::nullopt, std::nullopt,
         Attempt::ProcessChanged{}},
        {"another process", tied, before, settledAfterLaunch, noError, 71, launched,
         Attempt::ProcessChanged{}},
        {"the same number relaunched", tied, before, settledAfterLaunch, noError, 70,
         launched.adding(1), Attempt::ProcessChanged{}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(example.attempt.resolve(example.windows, example.browser, example.launchError,
                                          example.currentPID, example.currentLaunch),
                  example.expected);
    }

    // This is a copy, so the attempt the table refers to stays as it was.
    Attempt withoutDate = tied;
    withoutDate.launchDate.reset();
    EXPECT_TRUE(withoutDate.belongsToProcess(70, std::nullopt)) << "absent equals absent";
    // A date on one side only is a mismatch, even though the process number agrees.
    EXPECT_FALSE(withoutDate.belongsToProcess(70, launched));
}

TEST(ChromeWindowOpenAttempt, ARequestExpiresAMinuteAfterItWasMadeOrWhenTheClockWentBack) {
    // The end point counts as expired: 59.9 s is still in time and 60 s is not. An age below zero
    // also expires the request, since it could otherwise outlast its minute by as much as the
    // clock was set back.
    const Attempt attempt{.profile = work, .requestedAt = now};
    EXPECT_FALSE(attempt.isExpired(now));
    EXPECT_FALSE(attempt.isExpired(now.adding(59.9)));
    EXPECT_TRUE(attempt.isExpired(now.adding(60)));
    EXPECT_TRUE(attempt.isExpired(now.adding(-1))) << "a clock set back";
}

TEST(RecoveryRules, ARequestTargetsTheLowestUnavailableSavedWindowOfItsProfile) {
    const Deficit deficit{work, 3, 0};
    // The saved windows are out of order, so the target has to be found by its number and not by
    // its position. Windows 3, 7 and 12 are the browser's in the wanted profile; 5 has another
    // profile and 9 belongs to another app.
    const SavedSetup setup{.assignments = {saved(12, work), saved(7, work), saved(5, home),
                                           saved(3, work), saved(9, work, editor)}};
    // Saved window 3 already has live window 30. It must be passed over although it has the lowest
    // number and the first plan below lists it as unavailable.
    const Rules::ClaimedWindows claimed{{3, live(30, work)}};
    // In the first row 5, 3 and 9 drop out for the reasons above, which leaves 12 and 7, and 7 is
    // lower. In the second row 7 is unavailable too, but 12 may still turn out to be live window
    // 40, so no target is chosen until that is decided. In the third row 7 is matched to window
    // 41, which leaves 12.
    const struct {
        const char* name;
        WindowMatchPlan plan;
        std::optional<std::uint32_t> target;
    } cases[] = {
        {"the lowest of the unavailable ones", {.unavailable = {12, 7, 5, 3, 9}}, 7},
        {"one of them is still undecided",
         {.unresolved = {{12, {40}}}, .unavailable = {7}},
         std::nullopt},
        {"a matched one is passed over", {.matches = {{7, 41}}, .unavailable = {12}}, 12},
        {"none is unavailable", {.matches = {{7, 41}, {12, 42}}}, std::nullopt},
    };
    for (const auto& example : cases)
        EXPECT_EQ(Rules::requestTarget(deficit, setup, claimed, example.plan), example.target)
            << example.name;

    EXPECT_TRUE(Rules::isProfileOpen(deficit, {live(10, home), live(11, work)}));
    // A window whose profile is unknown does not prove that the profile is open, and neither does
    // one of another profile.
    EXPECT_FALSE(Rules::isProfileOpen(deficit, {live(10, home), live(11, std::nullopt)}));

    // The saved window is looked up in the setup as it is now. It must still be there and still
    // have the attempt's profile: 7 does, 5 is saved under the other profile, and 8 is not in the
    // setup.
    const Attempt aimed{.assignmentID = 7, .profile = work};
    EXPECT_TRUE(Rules::stillTargetsProfile(aimed, setup));
    EXPECT_FALSE(Rules::stillTargetsProfile(Attempt{.assignmentID = 5, .profile = work}, setup))
        << "saved in another profile";
    EXPECT_FALSE(Rules::stillTargetsProfile(Attempt{.assignmentID = 8, .profile = work}, setup));
    // An attempt made without a saved window has no target that could still hold.
    EXPECT_FALSE(Rules::stillTargetsProfile(Attempt{.profile = work}, setup));
}

TEST(RecoveryRules, TheCurrentBrowserProcessOwnsAWindowOrElseHasFinishedLaunching) {
    const AppInstance ended{.pid = 60, .isTerminated = true};
    const AppInstance noProcess{.pid = 0};
    const AppInstance starting{.pid = 61, .isFinishedLaunching = false};
    const AppInstance running{.pid = 62};
    // This process has not finished launching, yet it owns the live window below. That sets the
    // two rules against each other, and owning a window must win.
    const AppInstance owner{.pid = 63, .isFinishedLaunching = false};
    const std::vector windows{live(10, work, 63)};
    // The owner stands last in the first row and is still chosen, so the order of the list does
    // not outweigh a window. Without an owner a process that has finished launching is preferred,
    // and one that is still starting is better than none. An ended process and one with the number
    // 0 are never chosen, even when nothing else is left.
    const struct {
        std::vector<AppInstance> running;
        std::optional<AppInstance> current;
    } cases[] = {
        {{starting, running, owner}, owner},
        {{ended, noProcess, starting, running}, running},
        {{ended, starting}, starting},
        {{ended, noProcess}, std::nullopt},
    };
    for (const auto& example : cases)
        EXPECT_EQ(Rules::currentBrowserProcess(example.running, windows), example.current);

    const auto appWindow = [](std::uint32_t id, const std::string& bundleID) {
        return AppWindow{.id = id, .pid = 70, .bundleID = bundleID};
    };
    // Window numbers stand in for confirmation here: 10 is confirmed and 30 is not.
    const auto confirmedBelow20 = [](const AppWindow& window) { return window.id < 20; };
    // With no windows there is nothing left to confirm, so the answer is true.
    EXPECT_TRUE(Rules::allBrowserWindowsConfirmed({}, confirmedBelow20));
    // Window 30 is unconfirmed but belongs to the editor, so it does not count. The same number
    // under the browser in the next check turns the answer to false.
    EXPECT_TRUE(Rules::allBrowserWindowsConfirmed({appWindow(10, browser), appWindow(30, editor)},
                                                  confirmedBelow20));
    EXPECT_FALSE(Rules::allBrowserWindowsConfirmed({appWindow(10, browser), appWindow(30, browser)},
                                                   confirmedBelow20));
}

} // namespace
} // namespace wynfold
