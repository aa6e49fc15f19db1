// A browser that started before the session's accessibility was on shows no profile until it
// restarts: a save stores its windows without profiles and names the browser, a save after the
// restart stores the profiles again, and a restore of profile windows says so at once instead of
// waiting for window checks that cannot tell them apart. A profile no look tells is given up on
// after a bounded wait, without the user's doing, and a save names it. A save that keeps windows
// without their profiles says so in its status and activity entry.
#include "Recovery/BrowserRecoveryWorld.h"
#include "Recovery/SavedBrowserProfiles.h"
#include "Support/TestAppIDs.h"
#include "WynfoldCore/Recovery/RecoverySentences.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::seconds;
using testing::chromeID;
using testing::savedBrowserProfiles;

const std::string unreadable = recoverySentences::unreadableBrowserProfiles("Google Chrome");

struct UnreadableWorld : testing::BrowserRecoveryWorld {
    WynfoldModel& model() { return *world.model; }

    // The browser running (again) with a Work and a Home window.
    void startBrowser(bool exposesControls) {
        if (world.desktop().app(chromeID)->pid)
            world.desktop().quit(chromeID);
        browser->exposesControls = exposesControls;
        world.desktop().launch(chromeID);
        browser->openWindow("Work", Rect::make(20, 40, 600, 500), 1);
        browser->openWindow("Home", Rect::make(700, 80, 640, 520), 2);
        model().refresh(OnboardingPreview::keep);
    }
};

TEST(UnreadableBrowserProfiles, ASaveKeepsTheWindowsWithoutProfilesUntilTheBrowserRestarts) {
    UnreadableWorld unreadableWorld;
    auto& model = unreadableWorld.model();
    unreadableWorld.startBrowser(false);
    EXPECT_EQ(model.picture().unreadableProfileApps(), std::vector<std::string>{"Google Chrome"});

    const auto before = model.library().saveSetup("Before restart");
    ASSERT_TRUE(before) << before.error();
    EXPECT_EQ(savedBrowserProfiles(*before), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(model.status().lastStatus(),
              "Before restart saved. 2 Google Chrome windows are saved without their profiles.");
    EXPECT_EQ(model.status().activity().front().detail,
              "4 window assignments saved. 2 Google Chrome windows are saved without their "
              "profiles.");

    unreadableWorld.startBrowser(true);
    EXPECT_TRUE(model.picture().unreadableProfileApps().empty());
    const auto after = model.library().saveSetup("After restart");
    ASSERT_TRUE(after) << after.error();
    EXPECT_EQ(savedBrowserProfiles(*after), (std::vector<std::string>{"Default", "Profile 1"}));
    EXPECT_EQ(model.status().lastStatus(), "After restart saved.");
    EXPECT_EQ(model.status().activity().front().detail, "4 window assignments saved.");
}

TEST(UnreadableBrowserProfiles, AProfileNotReadYetStillHoldsTheSaveBack) {
    UnreadableWorld unreadableWorld;
    auto& model = unreadableWorld.model();
    unreadableWorld.world.desktop().launch(chromeID);
    unreadableWorld.browser->openWindow(""); // its tree names no profile, for now
    model.refresh(OnboardingPreview::keep);

    const auto saved = model.library().saveSetup("Browsing");
    ASSERT_FALSE(saved);
    EXPECT_EQ(saved.error(), "Waiting for window or profile details from Google Chrome. Open "
                             "those apps, then try saving again.");
    EXPECT_TRUE(model.picture().unreadableProfileApps().empty());
}

TEST(UnreadableBrowserProfiles, AProfileNoLookTellsIsGivenUpOnAfterABoundedWaitAndTheSaveSaysSo) {
    UnreadableWorld unreadableWorld;
    auto& model = unreadableWorld.model();
    unreadableWorld.world.desktop().launch(chromeID);
    unreadableWorld.browser->openWindow(""); // its tree names no profile the browser lists
    model.refresh(OnboardingPreview::keep);
    ASSERT_FALSE(model.library().saveSetup("Browsing"));

    // Nobody reads the windows meanwhile but the app itself, which goes on reading them while a
    // profile is still being read.
    unreadableWorld.world.clock().advance(seconds(16));

    EXPECT_EQ(model.picture().unidentifiedProfileApps(), std::vector<std::string>{"Google Chrome"});
    const auto saved = model.library().saveSetup("Browsing");
    ASSERT_TRUE(saved) << saved.error();
    EXPECT_EQ(savedBrowserProfiles(*saved), std::vector<std::string>{""});
    EXPECT_EQ(model.status().lastStatus(),
              "Browsing saved. 1 Google Chrome window is saved without its profile.");
}

TEST(UnreadableBrowserProfiles, ARestoreNamesTheCauseAtOnceForTheProfileWindowsItCannotFind) {
    UnreadableWorld unreadableWorld;
    auto& world = unreadableWorld.world;
    auto& model = unreadableWorld.model();
    unreadableWorld.startBrowser(true);
    const auto saved = model.library().saveSetup("Browsing");
    ASSERT_TRUE(saved) << saved.error();
    unreadableWorld.startBrowser(false);

    const auto start = world.clock().now();
    model.restorer().restoreSetup(*saved, ReviewOptions::whenUnclear, RestoreOrigin::user);
    world.clock().runUntil([&] { return !model.status().isBusy(); }, seconds(200));

    ASSERT_TRUE(model.restoreState().restoreResult());
    std::vector<std::pair<RestoreResultCategory, std::string>> browserLines;
    for (const auto& line : model.restoreState().restoreResult()->windows)
        if (line.bundleID == chromeID)
            browserLines.emplace_back(line.category, line.reason);
    const std::pair expected{RestoreResultCategory::unavailable, unreadable};
    EXPECT_EQ(browserLines, (std::vector{expected, expected}));
    // Recovery checks a window again and again for its profile from its third second on.
    EXPECT_LT(platform::inSeconds(world.clock().now() - start), 3.0)
        << "no check that could not tell the windows apart is waited for";
}

} // namespace
} // namespace wynfold
