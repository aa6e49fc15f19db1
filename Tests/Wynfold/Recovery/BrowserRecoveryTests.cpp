// The browser within app recovery on the simulated desktop: a request an earlier call or restore
// made is resolved (also when apps are not opened) and its failure reported, a request that never
// resolves gives up after a minute, and the call's deadline counts the wait for its requests; a
// browser that exits as it starts has no outcome of its own; a window whose profile the browser
// has not told is taken for no profile's; a profile the browser refuses is named without an
// announcement, and an open window of unknown profile holds every request back.
#include "Recovery/BrowserRecoveryWorld.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace wynfold {
namespace {

using platform::seconds;
using testing::ModelWorld;
using testing::RecoveryWorld;
using testing::SimulatedBrowser;
using Errors = std::map<std::string, std::string>;

const std::string browser(BrowserProfile::browserBundleID);
const BrowserProfile& work = testing::workProfile;
const BrowserProfile& home = testing::homeProfile;
const std::string unavailable =
    "This Google Chrome profile is unavailable. Open the profile in Google Chrome, then "
    "update the setup.";

// The browser's recovery world with a saved "Work" window.
struct BrowserWorld : testing::BrowserRecoveryWorld {
    std::uint32_t savedWork = world.addSavedBrowserWindow(work);

    ChromeWindowRequestRecords& requests() {
        return world.model->restorer().chromeWindowRequests();
    }
    enum class MadeBy { thisSetup, anotherSetup };
    // A request for a "Work" window that an earlier call made `age` seconds ago, in a restore of
    // this setup or of another one.
    void requestedEarlier(double age, ApplicationLaunch launch, std::optional<std::int32_t> pid,
                          MadeBy madeBy) {
        requests().chromeWindowOpenRequests[work.directory] = ChromeWindowOpenAttempt{
            .setupID = madeBy == MadeBy::thisSetup ? world.setup.id : UUID::random(),
            .assignmentID = savedWork,
            .profile = work,
            .pid = pid,
            .launchDate = pid ? std::optional(Date{700000000}) : std::nullopt,
            .requestedAt = world.clock().date().adding(-age)};
        requests().chromeWindowLaunches[work.directory] =
            std::make_shared<ApplicationLaunch>(std::move(launch));
    }
    // The profile folders the browser was asked to open, in order.
    std::vector<std::string> openedFolders() const {
        std::vector<std::string> folders;
        for (const auto& open : browser->opens())
            for (const auto& argument : open.arguments)
                if (argument.starts_with("--profile-directory="))
                    folders.push_back(argument.substr(argument.find('=') + 1));
        return folders;
    }
    std::vector<std::string> browserActivity() const {
        std::vector<std::string> titles;
        for (const auto& entry : world.model->status().activity())
            if (entry.title.starts_with("Opening Google Chrome"))
                titles.push_back(entry.title);
        return titles;
    }
};

TEST(BrowserRecovery, ARequestOfAnEarlierCallIsResolvedEvenWhenAppsStayClosed) {
    const ApplicationLaunch finished{.finished = true, .finishedAt = Date{700000000}};
    ApplicationLaunch failed = finished;
    failed.error = "The browser could not be started.";
    const auto launchFailed = recoverySentences::browserRequestFailed(
        "Google Chrome", "The browser could not be started.");
    const auto timedOut = recoverySentences::browserRequestFailed(
        "Google Chrome", recoverySentences::browserRequestTimedOut);
    const auto noWindow = recoverySentences::noRestorableWindow("Google Chrome");
    using MadeBy = BrowserWorld::MadeBy;
    const struct {
        const char* name;
        double age; // seconds since the request, when the call begins
        ApplicationLaunch launch;
        std::optional<std::int32_t> pid;
        MadeBy madeBy;
        Errors errors;
        bool requestStays;
        double endsBefore; // seconds after the call began
    } cases[] = {
        {"the launch failed",
         1,
         failed,
         std::nullopt,
         MadeBy::thisSetup,
         {{browser, launchFailed}},
         false,
         6},
        {"… in a restore of another setup: its failure is said all the same",
         1,
         failed,
         std::nullopt,
         MadeBy::anotherSetup,
         {{browser, launchFailed}},
         false,
         6},
        {"its browser is gone: dropped without a word",
         1,
         finished,
         4242,
         MadeBy::thisSetup,
         {{browser, noWindow}},
         false,
         8},
        {"no process known and none runs: it waits, and the call's deadline comes first",
         1,
         finished,
         std::nullopt,
         MadeBy::thisSetup,
         {{browser, noWindow}},
         true,
         34.01},
        {"a request that never resolves gives up a minute after it was made",
         50,
         ApplicationLaunch{},
         std::nullopt,
         MadeBy::thisSetup,
         {{browser, timedOut}},
         false,
         13},
        {"… also one a restore of another setup made",
         50,
         ApplicationLaunch{},
         std::nullopt,
         MadeBy::anotherSetup,
         {{browser, timedOut}},
         false,
         13},
        {"a clock set back ends it at once",
         -3600,
         ApplicationLaunch{},
         std::nullopt,
         MadeBy::thisSetup,
         {{browser, timedOut}},
         false,
         3},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        BrowserWorld browserWorld;
        browserWorld.requestedEarlier(example.age, example.launch, example.pid, example.madeBy);

        const auto outcome = browserWorld.world.recover(ClosedApps::leaveClosed);

        ASSERT_EQ(testing::errorText(outcome), "");
        EXPECT_EQ(outcome.value->launchErrors, example.errors);
        EXPECT_EQ(browserWorld.requests().chromeWindowOpenRequests.size(),
                  example.requestStays ? 1u : 0u);
        EXPECT_EQ(browserWorld.requests().chromeWindowLaunches.size(),
                  example.requestStays ? 1u : 0u);
        EXPECT_LT(browserWorld.world.now(), example.endsBefore);
        EXPECT_TRUE(browserWorld.browser->opens().empty()) << "apps stay closed";
    }
}

TEST(BrowserRecovery, ABrowserThatExitsAsItStartsHasNoOutcomeOfItsOwn) {
    // Its request waits for a window, as any request the browser has not answered: the first
    // call ends at its deadline (34 s) saying the app made no window available; the next
    // restore goes on waiting for the same request, which fails a minute after it was made.
    BrowserWorld browserWorld;
    auto& world = browserWorld.world;
    world.app(browser).quitsAfter = seconds(0.1);
    browserWorld.browser->profilesWithoutWindow = {work.directory};

    const auto first = world.recover();

    ASSERT_EQ(testing::errorText(first), "");
    EXPECT_EQ(first.value->launchErrors,
              (Errors{{browser, recoverySentences::noRestorableWindow("Google Chrome")}}));
    EXPECT_GE(world.now(), 34);
    EXPECT_LT(world.now(), 35);
    EXPECT_EQ(browserWorld.browser->opens().size(), 1u);
    EXPECT_EQ(browserWorld.requests().chromeWindowOpenRequests.size(), 1u);
    const auto requestedAt = browserWorld.browser->opens().front().at;

    world.nextRestore();
    const auto next = world.recover();

    ASSERT_EQ(testing::errorText(next), "");
    EXPECT_EQ(next.value->launchErrors,
              (Errors{{browser, recoverySentences::browserRequestFailed(
                                    "Google Chrome", recoverySentences::browserRequestTimedOut)}}));
    EXPECT_GE(platform::inSeconds(world.clock().now() - requestedAt), 60);
    EXPECT_LT(platform::inSeconds(world.clock().now() - requestedAt), 61);
    EXPECT_EQ(browserWorld.browser->opens().size(), 1u) << "no second start after the failure";
    EXPECT_TRUE(browserWorld.requests().chromeWindowOpenRequests.empty());
}

TEST(BrowserRecovery, AWindowWhoseProfileTheBrowserHasNotToldIsTakenForNoProfiles) {
    // The browser answers the request with a window whose controls name no profile yet: nothing
    // tells it is the requested one, so the request waits out the call, which says so. Once the
    // window tells its profile, the next call takes it for the saved window it was asked for.
    BrowserWorld browserWorld;
    auto& world = browserWorld.world;
    browserWorld.browser->requestedWindowsNameProfile = false;

    const auto first = world.recover();

    ASSERT_EQ(testing::errorText(first), "");
    EXPECT_EQ(first.value->launchErrors,
              (Errors{{browser, recoverySentences::unidentifiedBrowserProfile("Google Chrome")}}));
    EXPECT_TRUE(first.value->preserved.empty());
    EXPECT_EQ(browserWorld.requests().chromeWindowOpenRequests.size(), 1u);
    world.model->refresh(OnboardingPreview::keep);
    std::vector<std::uint32_t> untold;
    for (const auto& window : world.model->picture().windows())
        if (window.bundleID == browser) {
            EXPECT_FALSE(window.identity && window.identity->browserProfile);
            untold.push_back(window.id);
        }
    ASSERT_EQ(untold.size(), 1u);

    world.desktop().window(untold.front())->title = "New Tab - Work";
    const auto next = world.recover();

    ASSERT_EQ(testing::errorText(next), "");
    EXPECT_EQ(next.value->launchErrors, Errors{});
    ASSERT_TRUE(next.value->preserved.contains(browserWorld.savedWork));
    EXPECT_EQ(next.value->preserved.at(browserWorld.savedWork).id, untold.front());
    EXPECT_EQ(browserWorld.openedFolders(), std::vector{work.directory}) << "asked for once";
}

TEST(BrowserRecovery, TheDeadlineCountsTheWaitForABrowserSlowToShowItsWindow) {
    // The window comes 40 s after the request, past the call's deadline (34 s): the call ends
    // then, and the next call, as "Check again" makes, takes the window when it comes.
    BrowserWorld browserWorld;
    auto& world = browserWorld.world;
    browserWorld.browser->windowDelay = seconds(40);

    const auto first = world.recover();

    ASSERT_EQ(testing::errorText(first), "");
    EXPECT_GE(world.now(), 34);
    EXPECT_LT(world.now(), 35);
    EXPECT_EQ(first.value->launchErrors,
              (Errors{{browser, recoverySentences::noRestorableWindow("Google Chrome")}}));
    EXPECT_EQ(browserWorld.requests().chromeWindowOpenRequests.size(), 1u);

    const auto next = world.recover();

    ASSERT_EQ(testing::errorText(next), "");
    EXPECT_EQ(next.value->launchErrors, Errors{});
    EXPECT_EQ(browserWorld.openedFolders(), std::vector{work.directory}) << "asked for once";
    EXPECT_TRUE(next.value->preserved.contains(browserWorld.savedWork));
}

TEST(BrowserRecovery, AProfileTheBrowserRefusesIsNamedWithoutAnnouncingAnOpen) {
    BrowserWorld browserWorld;
    browserWorld.world.setup.assignments.back().windowIdentity->browserProfile =
        BrowserProfile{"Profile 7", "Gone"};

    const auto outcome = browserWorld.world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_EQ(outcome.value->launchErrors, (Errors{{browser, unavailable}}));
    EXPECT_TRUE(browserWorld.browser->opens().empty());
    EXPECT_TRUE(browserWorld.browserActivity().empty());
    EXPECT_LT(browserWorld.world.now(), 10) << "nothing is left to wait for";
}

TEST(BrowserRecovery, AnOpenWindowOfUnknownProfileHoldsEveryRequestBack) {
    BrowserWorld browserWorld;
    auto& world = browserWorld.world;
    world.desktop().launch(browser);
    browserWorld.browser->openWindow("");
    world.model->refresh(OnboardingPreview::keep);

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_EQ(outcome.value->launchErrors,
              (Errors{{browser, recoverySentences::unidentifiedBrowserProfile("Google Chrome")}}));
    EXPECT_TRUE(browserWorld.browser->opens().empty());
    EXPECT_TRUE(browserWorld.browserActivity().empty());
}

} // namespace
} // namespace wynfold
