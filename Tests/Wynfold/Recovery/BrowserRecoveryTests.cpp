// The browser within app recovery on the simulated desktop: a request an earlier call made is
// resolved (also when apps are not opened), a request that never resolves gives up after a
// minute, and only the restore that made a request reports its end; a browser that exits as it
// starts is said to, and started again by the next restore; the window a request opened is its
// profile's before the browser tells it; a browser slow to show its windows is waited for from
// each request; a profile the browser refuses is named without an announcement, and an open
// window of unknown profile holds every request back.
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
    enum class MadeBy { thisRestore, anEarlierRestore };
    // A request for a "Work" window that an earlier call, of this restore or of an earlier one,
    // made `age` seconds ago.
    void requestedEarlier(double age, ApplicationLaunch launch, std::optional<std::int32_t> pid,
                          MadeBy madeBy) {
        requests().chromeWindowOpenRequests[work.directory] = ChromeWindowOpenAttempt{
            .setupID = world.setup.id,
            .assignmentID = savedWork,
            .profile = work,
            .pid = pid,
            .launchDate = pid ? std::optional(Date{700000000}) : std::nullopt,
            .requestedAt = world.clock().date().adding(-age)};
        const auto record = std::make_shared<ApplicationLaunch>(std::move(launch));
        requests().chromeWindowLaunches[work.directory] = record;
        if (madeBy == MadeBy::thisRestore)
            world.run().session.browserWindowLaunches.insert(record);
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
         MadeBy::thisRestore,
         {{browser, "Google Chrome could not open the requested profile window: The browser could "
                    "not be started."}},
         false,
         6},
        {"… in an earlier restore, which said so: dropped without a word",
         1,
         failed,
         std::nullopt,
         MadeBy::anEarlierRestore,
         {{browser, noWindow}},
         false,
         6},
        {"its browser is gone: dropped without a word",
         1,
         finished,
         4242,
         MadeBy::thisRestore,
         {{browser, noWindow}},
         false,
         8},
        {"no process known and none runs: the restore waits for its own request's minute",
         1,
         finished,
         std::nullopt,
         MadeBy::thisRestore,
         {{browser, timedOut}},
         false,
         60},
        {"… for an earlier restore's request, only for the call's own deadline",
         1,
         finished,
         std::nullopt,
         MadeBy::anEarlierRestore,
         {{browser, noWindow}},
         true,
         34.01},
        {"a request that never resolves gives up a minute after it was made",
         50,
         ApplicationLaunch{},
         std::nullopt,
         MadeBy::thisRestore,
         {{browser, timedOut}},
         false,
         13},
        {"… an earlier restore's, without a word",
         50,
         ApplicationLaunch{},
         std::nullopt,
         MadeBy::anEarlierRestore,
         {{browser, noWindow}},
         false,
         13},
        {"a clock set back ends it at once",
         -3600,
         ApplicationLaunch{},
         std::nullopt,
         MadeBy::thisRestore,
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

TEST(BrowserRecovery, ABrowserThatExitsAsItStartsIsSaidToAndStartedAgainByTheNextRestore) {
    BrowserWorld browserWorld;
    auto& world = browserWorld.world;
    world.app(browser).quitsAfter = seconds(0.1);
    browserWorld.browser->profilesWithoutWindow = {work.directory};
    const Errors exited{
        {browser, recoverySentences::browserExitedAtStart("Google Chrome", "chrome")}};

    for (const auto* restore : {"the first restore", "the next one"}) {
        SCOPED_TRACE(restore);
        const auto opensBefore = browserWorld.browser->opens().size();

        const auto outcome = world.recover();

        ASSERT_EQ(testing::errorText(outcome), "");
        EXPECT_EQ(outcome.value->launchErrors, exited);
        EXPECT_EQ(browserWorld.browser->opens().size(), opensBefore + 1)
            << "each restore starts the browser once";
        EXPECT_TRUE(browserWorld.requests().chromeWindowOpenRequests.empty());
        EXPECT_LT(world.now(), 10) << "nothing is left to wait for";
        world.nextRestore();
    }
}

TEST(BrowserRecovery, AWindowARequestOpenedIsItsProfilesBeforeTheBrowserTellsIt) {
    BrowserWorld browserWorld;
    auto& world = browserWorld.world;
    const auto savedHome = world.addSavedBrowserWindow(home);
    browserWorld.browser->requestedWindowsNameProfile = false;

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_EQ(outcome.value->launchErrors, Errors{});
    EXPECT_EQ(browserWorld.openedFolders(), (std::vector{work.directory, home.directory}));
    std::map<std::uint32_t, std::string> kept;
    for (const auto& [savedID, window] : outcome.value->preserved)
        if (window.identity && window.identity->browserProfile)
            kept[savedID] = window.identity->browserProfile->directory;
    EXPECT_EQ(kept, (std::map<std::uint32_t, std::string>{{browserWorld.savedWork, work.directory},
                                                          {savedHome, home.directory}}));
    world.model->refresh(OnboardingPreview::keep);
    std::multiset<std::string> shown;
    for (const auto& window : world.model->picture().windows())
        if (window.bundleID == browser && window.identity && window.identity->browserProfile)
            shown.insert(window.identity->browserProfile->directory);
    EXPECT_EQ(shown, (std::multiset{work.directory, home.directory}));
}

TEST(BrowserRecovery, ABrowserSlowToShowItsWindowsIsWaitedForFromEachRequest) {
    BrowserWorld browserWorld;
    auto& world = browserWorld.world;
    world.addSavedBrowserWindow(home);
    // Longer than the call's own deadline (30 s and 4 for each saved profile window).
    browserWorld.browser->windowDelay = seconds(40);

    const auto outcome = world.recover();

    ASSERT_EQ(testing::errorText(outcome), "");
    EXPECT_EQ(outcome.value->launchErrors, Errors{});
    EXPECT_EQ(browserWorld.openedFolders(), (std::vector{work.directory, home.directory}));
    EXPECT_EQ(outcome.value->preserved.size(), 2u) << "each request's window kept for its window";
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
