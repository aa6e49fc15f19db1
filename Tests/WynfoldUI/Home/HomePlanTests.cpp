// The Home page's decisions over plain states: the status line's table, the active-setup card,
// the Screens section with its card and tile texts, the switcher's order and cap with each
// tile's apps, and the animated mark's positions at given times.
#include "WynfoldUI/Home/ActiveSetupPlan.h"
#include "WynfoldUI/Home/HomeMarkGeometry.h"
#include "WynfoldUI/Home/ScreenOverviewPlan.h"
#include "WynfoldUI/Home/SetupSwitcherPlan.h"

#include <gtest/gtest.h>
#include <numbers>

namespace wynfold::ui {
namespace {

// Display and desktop default to one shared place, so windows made without them count as a single
// screen. The process id is 100 for every window, so only the window id, bundle id and names can
// tell windows and apps apart.
SavedAssignment saved(std::uint32_t id, const std::string& bundleID, const std::string& appName,
                      const std::string& display = "screen-A", std::uint64_t desktop = 11) {
    return SavedAssignment{.id = id,
                           .pid = 100,
                           .bundleID = bundleID,
                           .appName = appName,
                           .displayID = display,
                           .desktopID = desktop};
}

// Each call draws a fresh random id, so two setups of the same name are still different ones. A
// test that needs the id has to keep the returned object. The savedAt seconds matter just where
// setups are ordered by age.
SavedSetup setup(const std::string& name, double savedAt = 0,
                 std::vector<SavedAssignment> windows = {
                     saved(1, "org.example.Editor", "Editor")}) {
    return SavedSetup{.id = UUID::random(),
                      .name = name,
                      .savedAt = Date{savedAt},
                      .assignments = std::move(windows)};
}

// Both ids come from the name, so two calls with the same name and count give equal values. The
// comparison of tile icons further down relies on that.
HomeApp app(const std::string& name, std::int64_t windows = 1) {
    return {.id = "org.example." + name,
            .bundleID = "org.example." + name,
            .name = name,
            .windowCount = windows};
}

// Each row pairs a state with the one line it must give, and several rows hold more than one
// condition to pin down which wins. Fields a row leaves out keep their defaults, which count as
// having window access and a working Desktop backend: the empty state still reaches "Checking
// window layout…".
TEST(HomeStatus, TheFirstRuleThatAppliesWins) {
    const auto work = setup("Work");
    const auto other = setup("Other");
    // Feeds one and the same reading to a new tracker as often as asked. The number matters for a
    // changed layout: one reading still shows as checking, two in a row are taken as a difference.
    const auto tracked = [](SetupComparison comparison, const SavedSetup& setup, int readings) {
        SetupChangeTracker tracker;
        for (int reading = 0; reading < readings; ++reading)
            tracker.observe(comparison, setup.id);
        return tracker;
    };
    // The first field only labels the row in a failure; the other two are the input and the
    // expected text with its icon.
    struct Case {
        const char* what;
        HomeState state;
        HomeStatus status;
    };
    const Case cases[] = {
        {"a restore or move runs",
         {.isBusy = true, .currentSetupHasChanges = true},
         {"Restoring windows…", "arrow.triangle.2.circlepath"}},
        {"two changed readings",
         {.setupChangeTracker = tracked(SetupComparison::changed, work, 2),
          .currentSetupHasChanges = true},
         {"Current layout differs from the saved setup", std::nullopt}},
        {"the current setup matches",
         {.setupChangeTracker = tracked(SetupComparison::matching, work, 1)},
         {"Matches saved setup", "checkmark"}},
        {"a match of another setup does not count",
         {.setupChangeTracker = tracked(SetupComparison::matching, other, 1)},
         {"Checking window layout…", std::nullopt}},
        {"a match without window access does not count",
         {.hasAccessibility = false,
          .setupChangeTracker = tracked(SetupComparison::matching, work, 1)},
         {"Window access is needed", std::nullopt}},
        {"no Desktop movement",
         {.desktopBackendAvailable = false,
          .setupChangeTracker = tracked(SetupComparison::matching, work, 1)},
         {"Workspace unavailable", std::nullopt}},
        {"an unavailable reading, whichever setup it was for",
         {.setupChangeTracker = tracked(SetupComparison::unavailable, other, 1)},
         {"Workspace unavailable", std::nullopt}},
        {"a first changed reading is not confirmed yet",
         {.setupChangeTracker = tracked(SetupComparison::changed, work, 1)},
         {"Checking window layout…", std::nullopt}},
        {"no reading yet", {}, {"Checking window layout…", std::nullopt}},
    };
    // Every row is asked about work, so rows whose tracker was fed with other show which readings
    // are tied to a setup: a match for other is ignored, while an unavailable reading counts all
    // the same.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(homeStatus(c.state, work.id), c.status);
    }
}

// Goes through the ways to have an active setup or none: no setups, a single one, several without
// a usable current id, and several with one.
TEST(ActiveSetupPlan, TheCardShowsTheActiveSetupOrInvitesToSaveOrChooseOne) {
    const auto none = activeSetupPlan({});
    EXPECT_EQ(none.setupID, std::nullopt);
    EXPECT_EQ(none.caption, "SAVED SETUPS");
    EXPECT_EQ(none.title, "Save a setup");
    EXPECT_EQ(none.explanation, "Save window positions, sizes, screens, and Desktops as a setup.");
    EXPECT_EQ(none.saveTitle, "Save your first setup");
    EXPECT_EQ(none.status, std::nullopt) << "no status line without a setup";

    const auto work = setup("Work"), play = setup("Play");
    const auto only = activeSetupPlan({.setups = {work}});
    EXPECT_EQ(only.setupID, work.id) << "the only setup counts as active";
    EXPECT_EQ(only.caption, "ACTIVE SETUP");
    EXPECT_EQ(only.title, "Work");
    EXPECT_EQ(only.restoreToolTip, "Return to the saved composition of Work");
    EXPECT_TRUE(only.status);

    // Two ways to have no active setup among several: no current id at all, and an id that belongs
    // to none in the list. Both must ask for a choice and not fall back to the first setup.
    for (const auto& state :
         {HomeState{.setups = {work, play}},
          HomeState{.setups = {work, play}, .currentSetupID = UUID::random()}}) {
        const auto choose = activeSetupPlan(state);
        EXPECT_EQ(choose.setupID, std::nullopt);
        EXPECT_EQ(choose.title, "Select a setup");
        EXPECT_EQ(choose.explanation, "Restore a saved setup or save the current window layout.");
        EXPECT_EQ(choose.saveTitle, "Save current setup");
    }
    // With more than one setup the current id decides, here for the second in the list, so the
    // position in the list plays no part.
    EXPECT_EQ(activeSetupPlan({.setups = {work, play}, .currentSetupID = play.id}).title, "Play");

    const auto blocked = activeSetupPlan({.setups = {work},
                                          .canSaveSetup = false,
                                          .canUpdateSetupFromMenu = false,
                                          .canRestoreFromHome = false});
    EXPECT_FALSE(blocked.restoreEnabled);
    EXPECT_FALSE(blocked.updateEnabled);
    // Without any setup, turning off canSaveSetup alone is enough to disable the save button.
    EXPECT_FALSE(activeSetupPlan({.canSaveSetup = false}).saveEnabled);
}

TEST(ActiveSetupPlan, NoticeProgressAndBanner) {
    // Both causes hold at once, and the plan has room for one notice, so this fixes their order:
    // access comes before Desktop movement.
    const auto both =
        activeSetupPlan({.hasAccessibility = false, .desktopBackendAvailable = false});
    EXPECT_EQ(both.notice, ActiveSetupPlan::Notice::windowAccess) << "only the access notice";
    EXPECT_EQ(both.noticeText, "Allow window access to save and restore your workspace.");
    const auto desktops = activeSetupPlan({.desktopBackendAvailable = false});
    EXPECT_EQ(desktops.notice, ActiveSetupPlan::Notice::desktopMovement);
    EXPECT_EQ(desktops.noticeText, "Desktop movement is unavailable in this desktop environment.");
    EXPECT_EQ(activeSetupPlan({}).notice, ActiveSetupPlan::Notice::none);

    // A new progress already carries a preparation text, which shows as "Finding apps…" until it
    // is reset.
    RestoreProgress progress{.name = "Work", .total = 0};
    const auto preparing = activeSetupPlan({.isBusy = true, .restoreProgress = progress});
    EXPECT_EQ(preparing.progress->title, "Restoring Work");
    EXPECT_EQ(preparing.progress->preparation, "Finding apps…");
    // Without a preparation text the caption's counts are what the card has to tell.
    progress.preparation.reset();
    const auto empty = activeSetupPlan({.isBusy = true, .restoreProgress = progress});
    // A total of 0 is raised to 1 for the bar alone, because a range from 0 to 0 leaves nothing to
    // fill (QProgressBar shows it as a busy indicator). The caption keeps the true 0 of 0.
    EXPECT_EQ(empty.progress->barTotal, 1);
    EXPECT_EQ(empty.progress->caption, "0 of 0 windows checked");
    progress.completed = 2;
    progress.total = 5;
    EXPECT_EQ(activeSetupPlan({.isBusy = true, .restoreProgress = progress}).progress->caption,
              "2 of 5 windows checked");
    EXPECT_FALSE(activeSetupPlan({}).progress);
}

TEST(ScreenOverviewPlan, TheBodyExplainsAnEmptyOverview) {
    const HomeScreen screen{.id = "A", .name = "Built-in Display", .isBuiltIn = true};
    // A screen is given although access is missing, to show that the access check comes before the
    // question of whether there are screens.
    const auto missing = screenOverviewPlan({.hasAccessibility = false, .homeScreens = {screen}});
    EXPECT_EQ(missing.body, ScreenOverviewPlan::Body::windowAccessMissing)
        << "whatever the overview still holds";
    EXPECT_EQ(missing.count, "1 connected") << "the header counts the overview as it is";
    const auto empty = screenOverviewPlan({});
    EXPECT_EQ(empty.body, ScreenOverviewPlan::Body::noScreens);
    EXPECT_EQ(empty.count, std::nullopt);
    // The same screen three times over counts as three: entries are counted and listed as they
    // come, and equal ids are not merged.
    const auto three = screenOverviewPlan({.homeScreens = {screen, screen, screen}});
    EXPECT_EQ(three.body, ScreenOverviewPlan::Body::screens);
    EXPECT_EQ(three.count, "3 connected");
    EXPECT_EQ(three.screens.size(), 3u);
}

TEST(ScreenOverviewPlan, CardAndTileTexts) {
    const HomeDesktop one{.id = 11, .index = 1, .apps = {app("Editor")}};
    // Windows are summed over the apps of all Desktops, and each noun takes its singular at
    // exactly 1. The two Desktops added next have no apps, so the first number grows to 3 while
    // the second stays 1.
    EXPECT_EQ(screenCountsLine({.desktops = {one}}), "1 Desktop · 1 window");
    EXPECT_EQ(screenCountsLine({.desktops = {one, {.index = 2}, {.index = 3}}}),
              "3 Desktops · 1 window");
    EXPECT_EQ(screenCountsLine({}), "0 Desktops · 0 windows");

    // One app with three windows keeps the two counts apart: a mix-up of apps and windows would
    // show in the text.
    const HomeDesktop current{.id = 12, .index = 2, .isCurrent = true, .apps = {app("Editor", 3)}};
    const auto tile = desktopTilePlan(current);
    EXPECT_EQ(tile.title, "Desktop 2");
    EXPECT_TRUE(tile.isCurrent);
    EXPECT_EQ(tile.counts, "1 app · 3 windows");
    EXPECT_EQ(tile.toolTip, "View apps on Desktop 2");
    // The spoken name repeats the counts with commas and puts in "current Desktop", which the
    // visible title leaves out.
    EXPECT_EQ(tile.accessibleName, "Desktop 2, current Desktop, 1 app, 3 windows");
    EXPECT_TRUE(tile.enabled);

    // Without apps the visible text becomes a phrase, while the spoken name keeps its numbers, "0
    // apps, 0 windows", in the same pattern as for a filled tile.
    const auto emptyTile = desktopTilePlan({.id = 13, .index = 3});
    EXPECT_EQ(emptyTile.counts, "No open windows");
    EXPECT_FALSE(emptyTile.enabled) << "opens no popover";
    EXPECT_EQ(emptyTile.accessibleName, "Desktop 3, 0 apps, 0 windows");

    // Four apps just fit: all get an icon and there is no "+0" beside them.
    HomeDesktop four{.index = 1, .apps = {app("A"), app("B"), app("C"), app("D")}};
    EXPECT_EQ(desktopTilePlan(four).icons.size(), 4u);
    EXPECT_EQ(desktopTilePlan(four).extra, std::nullopt);
    // A fifth app goes past the limit: the icons stay at the first four in the given order, the
    // rest becomes "+1", and the counts line still speaks of all 5.
    four.apps.push_back(app("E"));
    EXPECT_EQ(desktopTilePlan(four).icons,
              (std::vector<HomeApp>{app("A"), app("B"), app("C"), app("D")}));
    EXPECT_EQ(desktopTilePlan(four).extra, "+1");
    EXPECT_EQ(desktopTilePlan(four).counts, "5 apps · 5 windows");

    EXPECT_EQ(appRowLabel(app("Editor")), "Editor, 1 window");
    EXPECT_EQ(appRowLabel(app("Editor", 4)), "Editor, 4 windows");
}

TEST(SetupSwitcherPlan, OtherSetupsNewestFirstAtMostThree) {
    // Setups are compared by name, since their ids are random and cannot be written into an
    // expectation.
    const auto names = [](const std::vector<SavedSetup>& setups) {
        std::vector<std::string> found;
        for (const auto& setup : setups)
            found.push_back(setup.name);
        return found;
    };
    // Saved at 50, it is the newest of all, so when it is missing from the result that is because
    // it is active and not because of its age.
    const auto active = setup("Active", 50);
    // The list is not in order of age, so the result has to be sorted. With the active one left
    // out the times run 40, 30, 30, 10, 5, and the cap of three drops "Old" and "Older".
    const std::vector<SavedSetup> setups{setup("Old", 10),   active,
                                         setup("Tie 1", 30), setup("Newest", 40),
                                         setup("Tie 2", 30), setup("Older", 5)};
    EXPECT_EQ(names(otherSetups({.setups = setups, .currentSetupID = active.id})),
              (std::vector<std::string>{"Newest", "Tie 1", "Tie 2"}))
        << "the active one left out; a tie keeps the order of the list";
    // Nothing is left out here, so the times run 50, 40, 30, 30 and the cap falls between the two
    // ties: the one that stands first in the list stays.
    EXPECT_EQ(names(otherSetups({.setups = setups, .currentSetupID = UUID::random()})),
              (std::vector<std::string>{"Active", "Newest", "Tie 1"}))
        << "a current id whose setup is gone leaves none out";
    EXPECT_TRUE(otherSetups({.setups = {active}}).empty()) << "the only setup is the active one";
    EXPECT_TRUE(otherSetups({}).empty());

    // No current id is given, so all six setups are candidates and the cap leaves three tiles.
    const auto plan =
        setupSwitcherPlan({.setups = setups, .canSaveSetup = false, .canRestoreFromHome = false});
    EXPECT_EQ(plan.shortcuts.size(), 3u);
    EXPECT_FALSE(plan.shortcuts[0].restoreEnabled);
    EXPECT_FALSE(plan.newSetupEnabled);
    // With the flags at their defaults the same tile can be restored, so it was the state passed
    // above that blocked it.
    EXPECT_TRUE(setupSwitcherPlan({.setups = setups}).shortcuts[0].restoreEnabled);
}

TEST(SetupSwitcherPlan, ATileCountsEachAppOnceInNameOrder) {
    // Six apps; Editor sits on three Desktops of two screens, its first window named "Editor".
    const auto six = setup(
        "Six", 0,
        {saved(1, "org.example.Editor", "Editor", "A", 11),
         saved(2, "org.example.Zeta", "Zeta", "A", 11),
         saved(3, "org.example.Editor", "Editor Two", "A", 12),
         saved(4, "org.example.alpha", "alpha", "B", 21), saved(5, "", "Loose", "B", 21),
         saved(6, "org.example.Mail", "Mail", "A"), saved(7, "org.example.Notes", "Notes", "A"),
         saved(8, "org.example.Editor", "Editor", "B", 22)});
    // The windows 1, 3 and 8 share a bundle id and fold into one entry, which keeps the name of
    // the first, "Editor", and not "Editor Two".
    const auto apps = shortcutApps(six);
    std::vector<std::string> order;
    for (const auto& group : apps)
        order.push_back(group.appName);
    // Names are compared by character value, where "Z" (90) comes before "a" (97); that puts
    // "alpha" behind "Zeta".
    EXPECT_EQ(order,
              (std::vector<std::string>{"Editor", "Loose", "Mail", "Notes", "Zeta", "alpha"}))
        << "upper case before lower case, one entry per app";

    const auto tile = setupShortcutPlan(six, true);
    EXPECT_EQ(tile.name, "Six");
    EXPECT_EQ(tile.details, "8 windows · 2 screens");
    // Stops the test here if the number is wrong, since the next lines index into the list.
    ASSERT_EQ(tile.icons.size(), 4u);
    EXPECT_EQ(tile.icons[0], (SetupShortcutPlan::Icon{"org.example.Editor", "Editor"}));
    EXPECT_EQ(tile.icons[1], (SetupShortcutPlan::Icon{"", "Loose"})) << "an app without an id";
    EXPECT_EQ(tile.extra, "+2") << "apps beyond four, not windows";
    EXPECT_EQ(tile.restoreAccessibleName, "Restore Six");

    // One window from the helper's defaults gives the singular of both nouns, and a single app
    // leaves nothing over for a "+" text.
    EXPECT_EQ(setupShortcutPlan(setup("One"), true).details, "1 window · 1 screen");
    EXPECT_EQ(setupShortcutPlan(setup("One"), true).extra, std::nullopt);
}

// The mark is 160 by 138, so its centre is (80, 69). The dot runs round a tilted ellipse with half
// axes of 0.44 × 160 = 70.4 and 0.28 × 138 = 38.64; angle 0 is its right end, tilted upwards,
// about 70.4 from the centre.
TEST(HomeMarkGeometry, PositionsAtGivenTimes) {
    const HomeMarkGeometry mark{.width = 160, .height = 138};
    const auto right = mark.point(0);
    EXPECT_NEAR(right.x, 143.4, 0.05);
    EXPECT_NEAR(right.y, 38.5, 0.05);
    // The flag stands for reduced motion: the time is ignored and the dot rests at a fixed angle.
    // By the clock, 1234.5 seconds would be 34.5 into a turn, a quite different place.
    const auto resting = mark.point(HomeMarkGeometry::angle(Date{1234.5}, true));
    EXPECT_NEAR(resting.x, 141.8, 0.05);
    EXPECT_NEAR(resting.y, 63.4, 0.05);

    struct Case {
        double seconds;
        double angle;
    };
    constexpr double pi = std::numbers::pi;
    // A turn takes 40 seconds: 10 is a quarter, 50 wraps to 10, 800000030 wraps to 30, and -10
    // wraps to 30 as well, so a time before zero still gives an angle from 0 up to a full turn.
    for (const auto& c : {Case{0, 0}, Case{10, pi / 2}, Case{20, pi}, Case{50, pi / 2},
                          Case{800000030, 3 * pi / 2}, Case{-10, 3 * pi / 2}}) {
        SCOPED_TRACE(c.seconds);
        // The tolerance is tight for the large time: turned into radians before wrapping, it would
        // be about 1.26e8, where neighbouring doubles lie some 1.5e-8 apart. The seconds have to
        // be wrapped first.
        EXPECT_NEAR(HomeMarkGeometry::angle(Date{c.seconds}, false), c.angle, 1e-9);
    }
    // A quarter revolution later the dot has moved down, clockwise on screen.
    EXPECT_GT(mark.point(pi / 2).y, right.y);

    // Slowest round the ends of the ellipse, fastest along its sides.
    EXPECT_NEAR(mark.dotSpeed(0), 0.28 * 138 * 2 * pi / 40, 1e-9);
    // For this mark that is about 11.1 pixels a second along the sides, against about 6.1 at the
    // ends. These speeds set how long the widget may wait between two steps.
    EXPECT_NEAR(mark.dotSpeed(pi / 2), 0.44 * 160 * 2 * pi / 40, 1e-9);
    EXPECT_NEAR(mark.dotSpeed(pi), mark.dotSpeed(0), 1e-9);
    // Samples every 3.6 degrees. Steps 0 and 25 fall on the two extremes themselves, so the bounds
    // leave 1e-9 for rounding.
    for (int step = 0; step < 100; ++step) {
        const double speed = mark.dotSpeed(2 * pi * step / 100);
        EXPECT_GE(speed, mark.dotSpeed(0) - 1e-9);
        EXPECT_LE(speed, mark.dotSpeed(pi / 2) + 1e-9);
    }

    // The card is centred in the mark: (160 - 58) / 2 = 51 and (138 - 44) / 2 = 47.
    const auto card = mark.card();
    EXPECT_DOUBLE_EQ(card.width, 58);
    EXPECT_DOUBLE_EQ(card.height, 44);
    EXPECT_DOUBLE_EQ(card.x, 51);
    EXPECT_DOUBLE_EQ(card.y, 47);
    // A much wider and lower mark leaves the card's width at 58, so it does not scale with the
    // mark.
    EXPECT_DOUBLE_EQ((HomeMarkGeometry{.width = 400, .height = 80}.card().width), 58);
    for (int step = 0; step < 100; ++step) {
        const auto point = mark.point(2 * pi * step / 100);
        // The card is grown by 3.5 on each side, to x 47.5–112.5 and y 43.5–94.5, so that a centre
        // which merely comes that close already counts as over it.
        const bool onCard = point.x >= card.x - 3.5 && point.x <= card.x + card.width + 3.5 &&
                            point.y >= card.y - 3.5 && point.y <= card.y + card.height + 3.5;
        EXPECT_FALSE(onCard) << "the dot never passes over the card, step " << step;
    }
}

} // namespace
} // namespace wynfold::ui
