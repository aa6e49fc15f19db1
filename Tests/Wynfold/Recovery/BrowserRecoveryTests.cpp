// The browser within app recovery on the simulated desktop: a request an earlier call made is
// resolved (also when apps are not opened), a request that never resolves gives up after a
// minute, a profile the browser refuses is named without an announcement, and an open window of
// unknown profile holds every request back.
#include "Recovery/BrowserRecoveryWorld.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <gtest/gtest.h>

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
    // A request for a "Work" window that an earlier call made `age` seconds ago.
    void requestedEarlier(double age, ApplicationLaunch launch, std::optional<std::int32_t> pid) {
        requests().chromeWindowOpenRequests[work.directory] = ChromeWindowOpenAttempt{
            .setupID = world.setup.id,
            .assignmentID = savedWork,
            .profile = work,
            .pid = pid,
            .launchDate = pid ? std::optional(Date{700000000}) : std::nullopt,
            .requestedAt = world.clock().date().adding(-age)};
        requests().chromeWindowLaunches[work.directory] =
            std::make_shared<ApplicationLaunch>(std::move(launch));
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
    const struct {
        const char* name;
        double age; // seconds since the request, when the call begins
        ApplicationLaunch launch;
        std::optional<std::int32_t> pid;
        Errors errors;
        bool requestStays;
        double endsBefore; // seconds after the call began
    } cases[] = {
        {"the launch failed",
         1,
         failed,
         std::nullopt,
         {{browser, "Google Chrome could not open the requested profile window: The browser could "
                    "not be started."}},
         false,
         6},
        {"its browser is gone: dropped without a word",
         1,
         finished,
         4242,
         {{browser, noWindow}},
         false,
         8},
        {"no process known and none runs: it waits, and the restore with it",
         1,
         finished,
         std::nullopt,
         {{browser, noWindow}},
         true,
         34.01},
        {"a request that never resolves gives up a minute after it was made",
         50,
         ApplicationLaunch{},
         std::nullopt,
         {{browser, timedOut}},
         false,
         13},
        {"a clock set back ends it at once",
         -3600,
         ApplicationLaunch{},
         std::nullopt,
         {{browser, timedOut}},
         false,
         3},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        BrowserWorld browserWorld;
        browserWorld.requestedEarlier(example.age, example.launch, example.pid);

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
