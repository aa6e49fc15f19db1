// Profile windows asked for and arriving on the simulated desktop with the real profile
// resolver: one profile at a time, "Default" first, a new window in a profile already open, a
// refused folder that ends the call's requests, and capture that keeps each window's profile.
#include "Recovery/BrowserRecoveryWorld.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::seconds;
using testing::ModelWorld;
using testing::RecoveryWorld;
using testing::SimulatedBrowser;
using Arguments = std::vector<std::string>;
using Errors = std::map<std::string, std::string>;

// The id under which the tests look up the browser's launch errors, its startup record and its
// saved assignments.
const std::string browser(BrowserProfile::browserBundleID);
// A command line names a profile by its folder, while windows and sentences name it by its display
// name. An expected "Default" therefore stands for Work and "Profile 1" for Home.
const BrowserProfile& work = testing::workProfile;
const BrowserProfile& home = testing::homeProfile;

// The browser's recovery world with what these tests read of its opens.
struct ProfileWorld : testing::BrowserRecoveryWorld {
    // One entry for each open the simulated browser recorded, in order, so comparing the whole
    // list checks the number and sequence of requests as well as their arguments. A launch that
    // fails is recorded too.
    std::vector<Arguments> opened() const {
        std::vector<Arguments> arguments;
        for (const auto& open : browser->opens())
            arguments.push_back(open.arguments);
        return arguments;
    }
    // Seconds on the simulated clock since the world began. `at` throws when there was no such
    // open, so a missing request fails the test instead of reading past the list.
    double openedAt(std::size_t index) const {
        return browser->opens().at(index).at.secondsSince(world.start);
    }
    // Tells that the session's queue attempted the saved window, not that a window was found for
    // it; the tests read that from `preserved` or from the restore result.
    bool claimed(std::uint32_t saved) const {
        return world.session->queue.attempted().contains(saved);
    }
    // The desktop's window the model lists under `title`; null when it lists none.
    const platform::simulated::SimulatedWindow* windowTitled(const std::string& title) {
        // The title is matched in the model's picture, but the window returned is the desktop's
        // own, so frames and Desktops are checked where the window really is. The first match
        // wins, so a title has to be unique in the test that asks for it.
        for (const auto& window : world.model->picture().windows())
            if (window.title == title)
                return world.desktop().window(window.id);
        return nullptr;
    }
};

TEST(BrowserProfileWindows, DefaultComesFirstAndTheNextProfileOnlyAfterItsWindowSettled) {
    ProfileWorld profiles;
    auto& world = profiles.world;
    // Home is saved before Work, so the order of opening expected below cannot come from the order
    // of saving.
    const auto savedHome = world.addSavedBrowserWindow(home);
    const auto savedWork = world.addSavedBrowserWindow(work);
    // This delay is the 1 in the lower bound of 1 + 2.0 s between the two opens; the other 2 s are
    // the quiet time after the window appears.
    profiles.browser->windowDelay = seconds(1);

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_TRUE(outcome.value->launchErrors.empty());
    EXPECT_EQ(profiles.opened(), (std::vector<Arguments>{{"--profile-directory=Default"},
                                                         {"--profile-directory=Profile 1"}}));
    EXPECT_GE(profiles.openedAt(0), 3.0) << "not before the browser's windows settled";
    EXPECT_GE(profiles.openedAt(1) - profiles.openedAt(0), 1 + 2.0)
        << "after the Work window came and the window list stayed unchanged for 2 s";
    EXPECT_TRUE(profiles.claimed(savedWork));
    EXPECT_TRUE(profiles.claimed(savedHome));
    // A request and its launch are kept in two maps, and both have to be empty at the end, or a
    // later call would find a request still to be resolved.
    EXPECT_TRUE(world.model->restorer().chromeWindowRequests().chromeWindowOpenRequests.empty());
    EXPECT_TRUE(world.model->restorer().chromeWindowRequests().chromeWindowLaunches.empty());
    EXPECT_TRUE(world.session->startupBundles.contains(browser));
    // The counts are per profile: Home's line says 0 open although Work's window has already come
    // by then.
    EXPECT_EQ(
        world.activity(2),
        (std::vector<std::string>{
            "Opening Google Chrome window · Work: 0 open, 1 missing. Waiting for this request "
            "before opening another.",
            "Opening Google Chrome window · Home: 0 open, 1 missing. Waiting for this request "
            "before opening another.",
        }));
    // Any observation of the run may be the one that shows the match, so all are searched and the
    // first that preserves the saved Work window is taken.
    const auto preservedWork = std::ranges::find_if(world.observations, [&](const auto& seen) {
        return seen.recovery.preserved.contains(savedWork);
    });
    ASSERT_NE(preservedWork, world.observations.end())
        << "the window that came for the request stands for the saved window it was meant for";
    EXPECT_EQ(preservedWork->recovery.preserved.at(savedWork).identity->browserProfile, work);
}

TEST(BrowserProfileWindows, AProfileAlreadyOpenIsAskedForANewWindow) {
    ProfileWorld profiles;
    auto& world = profiles.world;
    world.desktop().launch(browser);
    profiles.browser->openWindow("Work");
    // The window was opened directly on the desktop; refreshing lets the model list it before
    // recovery counts what is missing.
    world.model->refresh(OnboardingPreview::keep);
    const auto first = world.addSavedBrowserWindow(work);
    // Two Work windows are saved and one is open, so 2 - 1 = 1 is missing and a single request is
    // expected.
    const auto second = world.addSavedBrowserWindow(work);

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_TRUE(outcome.value->launchErrors.empty());
    // With a window of the profile already open, the folder alone is not enough: the request also
    // carries "--new-window", which the requests to a closed browser in the test above do not.
    EXPECT_EQ(profiles.opened(),
              (std::vector<Arguments>{{"--profile-directory=Default", "--new-window"}}));
    EXPECT_TRUE(profiles.claimed(first));
    EXPECT_TRUE(profiles.claimed(second));
}

TEST(BrowserProfileWindows, AFolderTheBrowserRefusesEndsTheCallsRequests) {
    // "Profile 0" comes before "Profile 1" and is not in "Local State": its refusal is the
    // browser's sentence, and no other profile is asked for in the call.
    ProfileWorld profiles;
    auto& world = profiles.world;
    world.addSavedBrowserWindow(BrowserProfile{"Profile 0", "Gone"});
    const auto savedHome = world.addSavedBrowserWindow(home);

    const auto outcome = world.recover();

    // A refused profile does not fail the call: the outcome still has a value, and the refusal is
    // reported in its launch errors.
    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_TRUE(profiles.opened().empty());
    // Home was never asked for, so it must not be recorded as attempted either.
    EXPECT_FALSE(profiles.claimed(savedHome));
    EXPECT_EQ(outcome.value->launchErrors,
              (Errors{{browser, "This Google Chrome profile is unavailable. Open the profile in "
                                "Google Chrome, then update the setup."}}));
    EXPECT_LT(world.now(), 10) << "the browser's windows are not waited for";
}

TEST(BrowserProfileWindows, ALaunchThatFailsEndsTheRequestWithItsError) {
    ProfileWorld profiles;
    auto& world = profiles.world;
    world.addSavedBrowserWindow(work);
    world.app(browser).launchError = "The browser could not be started.";

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    // The sentence joins a fixed opening with the launch's own error, so the cause reaches the
    // user unchanged.
    EXPECT_EQ(outcome.value->launchErrors,
              (Errors{{browser, "Google Chrome could not open the requested profile window: The "
                                "browser could not be started."}}));
    EXPECT_EQ(profiles.opened().size(), 1u) << "no second request in the same call";
    // The failed request is dropped at once, unlike one that merely has no window yet, which stays
    // open for the next call.
    EXPECT_TRUE(world.model->restorer().chromeWindowRequests().chromeWindowOpenRequests.empty());
}

TEST(BrowserProfileWindows, AWindowThatNeverComesGivesUpAMinuteAfterTheRequest) {
    // The call ends at its deadline (34 s here) with the request still open; the next call goes
    // on waiting for it until its minute is over, and asks for nothing more.
    ProfileWorld profiles;
    auto& world = profiles.world;
    world.addSavedBrowserWindow(work);
    // Takes the folder, not the display name: "Default" is Work's. The launch itself succeeds and
    // only the window is missing.
    profiles.browser->profilesWithoutWindow = {"Default"};

    const auto first = world.recover();

    ASSERT_EQ(testing::errorText(first), "");
    EXPECT_GE(world.now(), 34);
    EXPECT_LT(world.now(), 35);
    // At the call's deadline the request has not failed yet, so the sentence only says that no
    // window is available. The time-out sentence comes from the second call.
    EXPECT_EQ(first.value->launchErrors,
              (Errors{{browser, recoverySentences::noRestorableWindow("Google Chrome")}}));
    // Kept before the second call so that the minute is measured from the request. The time spent
    // in the first call counts, and the second waits only for what is left of the 60 s.
    const auto requestedAt = profiles.browser->opens().at(0).at;

    const auto next = world.recover();

    ASSERT_EQ(testing::errorText(next), "");
    EXPECT_EQ(next.value->launchErrors,
              (Errors{{browser, recoverySentences::browserRequestFailed(
                                    "Google Chrome", recoverySentences::browserRequestTimedOut)}}));
    EXPECT_TRUE(world.model->restorer().chromeWindowRequests().chromeWindowOpenRequests.empty());
    EXPECT_GE(platform::inSeconds(world.clock().now() - requestedAt), 60);
    EXPECT_LT(platform::inSeconds(world.clock().now() - requestedAt), 61);
    EXPECT_EQ(profiles.opened().size(), 1u);
}

TEST(BrowserProfileWindows, CaptureKeepsEachBrowserWindowsProfile) {
    ProfileWorld profiles;
    auto& world = profiles.world;
    world.desktop().launch(browser);
    profiles.browser->openWindow("Work");
    profiles.browser->openWindow("Home");
    world.model->refresh(OnboardingPreview::keep);

    const auto saved = world.model->library().saveSetup("Browsing").value();

    std::vector<std::string> directories;
    // Both the identity and its profile are optional. A browser window saved without either adds
    // nothing here, which leaves the list short and fails the comparison below.
    for (const auto& assignment : saved.assignments)
        if (assignment.bundleID == browser && assignment.windowIdentity &&
            assignment.windowIdentity->browserProfile)
            directories.push_back(assignment.windowIdentity->browserProfile->directory);
    std::ranges::sort(directories);
    EXPECT_EQ(directories, (std::vector<std::string>{"Default", "Profile 1"}));
}

TEST(BrowserProfileWindows, ARestoreAfterTheBrowserQuitBringsEachProfileBackToItsOwnPlace) {
    // Work on Desktop 1 at the left, Home on Desktop 2 at the right, saved; the browser quits;
    // the restore reopens both profiles and puts each window where its profile's was.
    ProfileWorld profiles;
    auto& world = profiles.world;
    // The two places differ in position, size and Desktop, so windows put back in each other's
    // place would fail every check.
    const Rect workFrame = Rect::make(20, 40, 600, 500);
    const Rect homeFrame = Rect::make(700, 80, 640, 520);
    world.desktop().launch(browser);
    profiles.browser->openWindow("Work", workFrame, 1);
    profiles.browser->openWindow("Home", homeFrame, 2);
    world.model->refresh(OnboardingPreview::keep);
    const auto saved = world.model->library().saveSetup("Browsing");
    ASSERT_TRUE(saved) << saved.error();
    world.desktop().quit(browser);
    // Lets the model see that the browser's windows are gone before the restore begins.
    world.model->refresh(OnboardingPreview::keep);

    world.model->restorer().restoreSetup(*saved, ReviewOptions::whenUnclear, RestoreOrigin::user);
    // The restore goes on after `restoreSetup` returns; running the simulated clock carries it to
    // its end, for at most 200 s.
    world.clock().runUntil([&] { return !world.model->status().isBusy(); }, seconds(200));

    ASSERT_TRUE(world.model->restoreState().restoreResult());
    EXPECT_TRUE(world.model->restoreState().restoreResult()->isComplete());
    EXPECT_EQ(profiles.opened().size(), 2u);
    const auto* workWindow = profiles.windowTitled("New Tab - Work");
    const auto* homeWindow = profiles.windowTitled("New Tab - Home");
    ASSERT_TRUE(workWindow && homeWindow);
    EXPECT_EQ(workWindow->frame, workFrame);
    EXPECT_EQ(homeWindow->frame, homeFrame);
    // Comparing the whole list checks that the window is on Desktop 1 and on no other.
    EXPECT_EQ(workWindow->spaces, std::vector<std::uint64_t>{world.fixture.world.desktopID(0, 1)});
    EXPECT_EQ(homeWindow->spaces, std::vector<std::uint64_t>{world.fixture.world.desktopID(0, 2)});
}

TEST(BrowserProfileWindows, AProfileShortOfAWindowIsAskedForOneBeforeItsWindowsAreReviewed) {
    // Two "Work" windows saved on Desktops 1 and 2; the browser comes back with one window of
    // that profile showing a page neither had. Either saved window could be it, so the restore
    // asks for the missing one without naming which, then tells the two apart by their pages.
    ProfileWorld profiles;
    auto& world = profiles.world;
    const Rect newTabFrame = Rect::make(20, 40, 600, 500);
    const Rect mailFrame = Rect::make(700, 80, 640, 520);
    world.desktop().launch(browser);
    profiles.browser->openWindow("Work", newTabFrame, 1);
    const auto mail = profiles.browser->openWindow("Work", mailFrame, 2);
    // Only the page part changes. The ending "- Work" stays, since the title is what tells a
    // window's profile.
    world.desktop().window(mail)->title = "Mail - Work";
    world.model->refresh(OnboardingPreview::keep);
    const auto saved = world.model->library().saveSetup("Browsing");
    ASSERT_TRUE(saved) << saved.error();
    world.desktop().quit(browser);
    world.desktop().launch(browser);
    // Neither the frame nor the page matches a saved window, so nothing but the profile links this
    // window to the setup.
    const auto inbox = profiles.browser->openWindow("Work", Rect::make(300, 300, 500, 400), 1);
    world.desktop().window(inbox)->title = "Inbox - Work";
    world.model->refresh(OnboardingPreview::keep);

    bool reviewed = false;
    // Connected before the restore starts, and `reviewed` stays true once set, so a review that
    // opens and closes again is still noticed.
    QObject::connect(
        &world.model->restoreState(), &RestoreState::restoreReviewChanged, world.model,
        [&] { reviewed = reviewed || (world.model->restoreState().restoreReview() != nullptr); });
    world.model->restorer().restoreSetup(*saved, ReviewOptions::whenUnclear, RestoreOrigin::user);
    // Stops at a review as well, so that a restore held up by one fails the check below without
    // running out the 200 s.
    world.clock().runUntil([&] { return !world.model->status().isBusy() || reviewed; },
                           seconds(200));

    EXPECT_FALSE(reviewed) << "no review round";
    EXPECT_EQ(profiles.opened(),
              (std::vector<Arguments>{{"--profile-directory=Default", "--new-window"}}));
    // Found by title, because the restore may add other entries around it.
    const auto request =
        std::ranges::find_if(world.model->status().activity(), [](const auto& entry) {
            return entry.title == "Opening Google Chrome window";
        });
    ASSERT_NE(request, world.model->status().activity().end());
    EXPECT_EQ(request->detail, "Work: 1 open, 1 missing. Waiting for this request before "
                               "opening another.");
    ASSERT_TRUE(world.model->restoreState().restoreResult());
    // Both windows had to be put in place: the new one matches the saved "New Tab - Work" by its
    // page, which leaves the Mail window's place to Inbox.
    EXPECT_EQ(world.model->restoreState().restoreResult()->restored, 2);
    EXPECT_TRUE(world.model->restoreState().restoreResult()->isComplete());
    const auto* inboxWindow = world.desktop().window(inbox);
    ASSERT_TRUE(inboxWindow);
    // Inbox moves from (300, 300) on Desktop 1 to the Mail window's frame at (700, 80) on Desktop
    // 2, and keeps its own page.
    EXPECT_EQ(inboxWindow->frame, mailFrame) << "the window left over takes the other place";
    EXPECT_EQ(inboxWindow->spaces, std::vector<std::uint64_t>{world.fixture.world.desktopID(0, 2)});
    const auto* newTab = profiles.windowTitled("New Tab - Work");
    ASSERT_TRUE(newTab) << "the requested window came";
    EXPECT_EQ(newTab->frame, newTabFrame);
    EXPECT_EQ(newTab->spaces, std::vector<std::uint64_t>{world.fixture.world.desktopID(0, 1)});
}

} // namespace
} // namespace wynfold
