// The engine lists other apps' windows from the window list, the Desktops of windows and
// Accessibility, keeps its verdicts per app launch, and drops what is not a window a user
// arranges: small or Desktop-less windows, background apps, closed surfaces, browser helpers.
#include "Support/TestAppIDs.h"
#include "Support/WindowWorld.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::ActivationPolicy;
using platform::AXError;
using platform::seconds;
using platform::simulated::SimulatedApp;
using platform::simulated::SimulatedWindow;
using testing::chromeID;
using testing::editorID;
using testing::WindowWorld;

// Starts with a running app but no window, so tests can compare the whole list of numbers with the
// windows they open.
struct WindowInventory : ::testing::Test, WindowWorld {
    WindowInventory() { editorPID = world.app(editorID, "Editor"); }

    std::int32_t editorPID = 0;
};

TEST_F(WindowInventory, DetailedRecordsCarryAccessibilityFactsAndTheAppsIcon) {
    world.desktop.app(editorID)->icon = AppIcon{"org.example.Editor"};
    const auto notes = open(editorID, "notes.txt", 1, [](SimulatedWindow& w) {
        w.identifier = "main";
        w.document = "file:///home/me/notes.txt";
    });

    const auto window = find(detailed(), notes);

    ASSERT_TRUE(window);
    EXPECT_EQ(window->pid, editorPID);
    EXPECT_EQ(window->bundleID, editorID);
    EXPECT_EQ(window->appName, "Editor");
    EXPECT_EQ(window->title, "notes.txt");
    EXPECT_EQ(window->launchDate, world.desktop.app(editorID)->launchDate);
    EXPECT_EQ(window->frame, Rect::make(100, 100, 800, 600));
    EXPECT_EQ(window->spaces, std::vector<std::uint64_t>{world.desktopID(0, 1)});
    EXPECT_EQ(window->icon, AppIcon{"org.example.Editor"});
    EXPECT_TRUE(window->isOnScreen);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(window->identity, (SavedWindowIdentity{.accessibilityIdentifier = "main",
                                                     .document = "file:///home/me/notes.txt"}));
    EXPECT_TRUE(windows().lastDetailedInventory().available);
    EXPECT_TRUE(windows().lastDetailedInventory().unavailableApps.empty());
}

TEST_F(WindowInventory, QuickInventoriesAnswerKnownWindowsFromTheCache) {
    const auto notes = open(editorID, "notes.txt");
    detailed();
    world.desktop.window(notes)->subrole = "AXDialog"; // not read again while the verdict holds

    const auto window = find(quick(), notes);

    ASSERT_TRUE(window);
    // A quick inventory carries a made-up title and no icon, because it does not ask the app about
    // a window it already has a verdict on.
    EXPECT_EQ(window->title, "Window " + std::to_string(notes));
    EXPECT_FALSE(window->icon);
    // Now the dialog subrole is seen, and a dialog is not listed as a standard window.
    EXPECT_EQ(find(detailed(), notes), std::nullopt) << "a detailed inventory reads it again";
}

TEST_F(WindowInventory, TheSmallestWindowKeptIs120By100) {
    struct Case {
        double width;
        double height;
        bool listed;
    };
    // Both limits are inclusive, and each refused size misses just one of them by 0.1. The windows
    // pile up in the same world, which does no harm since each is looked up by its number.
    for (const auto& c : {Case{120, 100, true}, Case{119.9, 100, false}, Case{120, 99.9, false}}) {
        const auto window =
            world.window(editorID, {.title = "w", .frame = Rect::make(10, 10, c.width, c.height)});
        EXPECT_EQ(find(detailed(), window).has_value(), c.listed) << c.width << "x" << c.height;
    }
}

TEST_F(WindowInventory, OnlyRegularAppsWindowsOnALayerZeroAndOnADesktop) {
    world.app("org.example.Panel", "Panel",
              [](SimulatedApp& app) { app.activationPolicy = ActivationPolicy::accessory; });
    world.app("org.example.Daemon", "Daemon",
              [](SimulatedApp& app) { app.activationPolicy = ActivationPolicy::prohibited; });
    const auto kept = open(editorID, "kept");
    open("org.example.Panel", "panel");
    open("org.example.Daemon", "daemon");
    open(editorID, "floating", 1, [](SimulatedWindow& w) { w.layer = 3; });
    // A window that belongs to no Desktop is left out even though its app, layer and size would
    // do.
    world.desktop.window(open(editorID, "nowhere"))->spaces.clear();
    // The engine's own process is the owner here, so its own windows have to be skipped as well.
    world.desktop.addWindow(SimulatedWindow{.pid = world.desktop.workspace().currentProcessID(),
                                            .frame = Rect::make(0, 0, 500, 500),
                                            .title = "own window"});

    EXPECT_EQ(ids(detailed()), std::vector<std::uint32_t>{kept});
    // These windows are not even excluded candidates, unlike a palette: they are dropped before
    // the question of standard or not matters.
    EXPECT_EQ(ids(quickWithExcluded()), std::vector<std::uint32_t>{kept});
}

TEST_F(WindowInventory, SortedByAppNameCaseSensitivelyThenByNumber) {
    // Two apps share one name, so the name cannot decide between their windows and the number has
    // to.
    world.app("org.example.Second", "Editor");
    world.app("org.example.Lower", "aardvark");
    // Opened first, so that a list in opening order would fail the check.
    const auto lower = open("org.example.Lower", "a");
    const auto first = open(editorID, "e1");
    const auto second = open("org.example.Second", "e2");

    EXPECT_EQ(ids(detailed()), (std::vector<std::uint32_t>{first, second, lower}))
        << "\"E\" sorts before \"a\"; equal names by window number";
}

TEST_F(WindowInventory, ARelaunchUnderTheSamePidGetsNoBenefitFromOldVerdicts) {
    const auto notes = open(editorID, "notes.txt");
    detailed();
    // Makes sure there was a verdict to lose; otherwise the reading below would prove nothing
    // about the relaunch.
    ASSERT_TRUE(windows().verifiedIdentity(*find(quick(), notes)));
    world.desktop.window(notes)->subrole = "AXDialog";
    // Without this change the quick inventory would go on answering from the cache and miss the
    // new subrole. The pid stays the same, so the launch date is the one sign of a new launch.
    world.desktop.app(editorID)->launchDate = world.clock.date().adding(5);

    EXPECT_EQ(find(quick(), notes), std::nullopt) << "read again: now a dialog";
    // The old verdict is replaced, not just erased: at() needs an entry for the window.
    EXPECT_FALSE(windows().caches().knownWindows.at(notes).standard);
    EXPECT_EQ(windows().caches().accessibilityWindows.at(editorPID).launchDate,
              world.desktop.app(editorID)->launchDate);
}

TEST_F(WindowInventory, ARoleWithoutSubroleKeepsThePreviousVerdictAndNamesTheApp) {
    const auto known = open(editorID, "known");
    detailed();
    // The role can still be read but the subrole cannot, so this reading gives no new verdict and
    // the old one stands.
    world.desktop.window(known)->subrole.reset();

    const auto windows = detailed();
    ASSERT_TRUE(find(windows, known)) << "kept as the standard window it was";
    // Apps are reported by their display name, not by bundle ID.
    EXPECT_EQ(this->windows().lastDetailedInventory().unavailableApps,
              std::set<std::string>{"Editor"});

    // Only windows without a verdict are read in a quick inventory; an unreadable one voids it.
    const auto fresh = open(editorID, "fresh", 1, [](SimulatedWindow& w) { w.subrole.reset(); });
    // "known" still has its verdict and would not be read. "fresh" has none, and since it cannot
    // be judged the whole result is withheld instead of leaving one window out.
    EXPECT_FALSE(quick());
    // No verdict is stored for a failed reading, so the window is not taken for standard or
    // excluded later on.
    EXPECT_FALSE(this->windows().caches().knownWindows.contains(fresh));
}

TEST_F(WindowInventory, AnAppWhoseWindowsCannotBeReadIsNamedAndVoidsQuickInventories) {
    world.app("org.example.Stuck", "Stuck",
              [](SimulatedApp& app) { app.windowListError = AXError::cannotComplete; });
    const auto stuck = open("org.example.Stuck", "stuck");
    const auto notes = open(editorID, "notes.txt");

    const auto windows = detailed();
    // The window opened last comes first because "Editor" sorts before "Stuck". One unreadable app
    // does not cost the other its windows.
    EXPECT_EQ(ids(windows), (std::vector<std::uint32_t>{notes, stuck}))
        << "still listed, standard unknown";
    EXPECT_EQ(find(windows, stuck)->title, "Window " + std::to_string(stuck));
    EXPECT_EQ(this->windows().lastDetailedInventory().unavailableApps,
              std::set<std::string>{"Stuck"});
    // Errors are kept by pid, next to the app names in the inventory report.
    EXPECT_EQ(this->windows().caches().accessibilityErrors.at(
                  world.desktop.app("org.example.Stuck")->pid.value()),
              AXError::cannotComplete);
    // The stuck app's window never got a verdict, so a quick inventory would have to read it and
    // fails.
    EXPECT_FALSE(quick());
}

TEST_F(WindowInventory, ANonStandardWindowIsListedOnlyAsAnExcludedCandidate) {
    const auto palette =
        open(editorID, "palette", 1, [](SimulatedWindow& w) { w.subrole = "AXFloatingWindow"; });

    EXPECT_EQ(find(detailed(), palette), std::nullopt);
    EXPECT_EQ(find(quick(), palette), std::nullopt);
    // The verdict leaves the window out of the normal lists but does not erase it; callers that
    // want excluded windows have to ask for them.
    EXPECT_TRUE(find(quickWithExcluded(), palette));
}

TEST_F(WindowInventory, AnUnreadableWindowListGivesNothing) {
    open(editorID, "notes.txt");
    // Fills the caches first, so the empty results below show that cached windows do not stand in
    // for a list that cannot be read.
    detailed();
    world.desktop.setWindowListReadable(false);

    EXPECT_FALSE(detailed());
    EXPECT_FALSE(windows().lastDetailedInventory().available);
    EXPECT_FALSE(quick());
}

TEST_F(WindowInventory, WithoutAccessibilityOnlyCachedVerdictsCount) {
    const auto palette =
        open(editorID, "palette", 1, [](SimulatedWindow& w) { w.subrole = "AXFloatingWindow"; });
    const auto notes = open(editorID, "notes.txt");
    detailed();
    // Opened after the inventory, so it has no verdict when trust is withdrawn. The palette and
    // the notes window have theirs.
    const auto fresh = open(editorID, "fresh", 1, [](SimulatedWindow& w) { w.subrole.reset(); });
    world.desktop.setTrusted(false);

    const auto windows = detailed();
    EXPECT_EQ(ids(windows), (std::vector<std::uint32_t>{notes, fresh}))
        << "the known palette stays out, the unknown window is kept";
    // The title read earlier is not reused; without Accessibility the made-up one is given.
    EXPECT_EQ(find(windows, notes)->title, "Window " + std::to_string(notes));
    // Missing trust is not any one app's failure, so no app is named.
    EXPECT_TRUE(this->windows().lastDetailedInventory().unavailableApps.empty());
    EXPECT_FALSE(find(windows, palette));
}

TEST_F(WindowInventory, CachesFollowTheWindowList) {
    const auto notes = open(editorID, "notes.txt");
    const auto other = open(editorID, "other.txt");
    detailed();
    // Both entries must exist before the window closes, or their absence afterwards would mean
    // nothing.
    ASSERT_TRUE(windows().caches().knownWindows.contains(notes));
    ASSERT_TRUE(windows().caches().accessibilityWindows.at(editorPID).elements.contains(notes));

    world.desktop.closeWindow(notes);
    // The other window stays open with a dead element, so the inventory has to replace that
    // element rather than drop the window.
    world.desktop.makeElementStale(other);
    const auto windows = detailed();

    EXPECT_FALSE(this->windows().caches().knownWindows.contains(notes));
    EXPECT_FALSE(
        this->windows().caches().accessibilityWindows.at(editorPID).elements.contains(notes));
    EXPECT_EQ(find(windows, other)->title, "other.txt") << "the new element replaced the stale one";
}

TEST_F(WindowInventory, FrameAndMembershipComeFromTheWindowServer) {
    const auto notes = open(editorID, "notes.txt", 2);
    world.desktop.window(notes)->spaces.push_back(world.desktopID(0, 1));

    EXPECT_EQ(windows().frame(notes), Rect::make(100, 100, 800, 600));
    // The order is the window's own, not sorted: Desktop 2 was given first and Desktop 1 added
    // after.
    EXPECT_EQ(windows().membership(notes),
              (std::vector<std::uint64_t>{world.desktopID(0, 2), world.desktopID(0, 1)}));
    // An unknown number is not an error: the frame is empty and so is the list of Desktops.
    EXPECT_EQ(windows().frame(9999), std::nullopt);
    EXPECT_TRUE(windows().membership(9999).empty());
    world.desktop.window(notes)->listsBounds = false;
    EXPECT_EQ(windows().frame(notes), std::nullopt);
}

TEST_F(WindowInventory, TheRestoreTraceCountsInventoriesAndTheirTime) {
    world.desktop.app(editorID)->responseDelay = seconds(0.01);
    open(editorID, "notes.txt");
    startTrace(windows());

    detailed();
    world.desktop.setWindowListReadable(false);
    // A failed inventory is counted too, but adds no time: no app is asked once the list cannot be
    // read.
    detailed();

    EXPECT_EQ(trace.counters().at("window_inventories"), 2);
    // One "AXWindows" read and five reads of the window's attributes, 0.01 s each.
    EXPECT_NEAR(trace.durations().at("window_inventory"), 0.06, 1e-9);
}

// The browser, with one real window on the showing Desktop.
struct BrowserInventory : WindowInventory {
    // The editor from the base fixture is running as well but has no window, so the browser's
    // windows are the only ones in these tests.
    BrowserInventory() {
        chromePID = world.app(chromeID, "Google Chrome");
        browserWindow = open(chromeID, "Inbox");
    }

    // A surface the window server lists on the showing Desktop and the browser does not expose.
    std::uint32_t hiddenSurface() {
        return open(chromeID, "", 1, [](SimulatedWindow& w) { w.isOrderedOut = true; });
    }

    std::int32_t chromePID = 0;
    std::uint32_t browserWindow = 0;
};

TEST_F(BrowserInventory, AHiddenSurfaceIsDroppedAfterTwoSecondsUntilItLeavesTheList) {
    const auto surface = hiddenSurface();

    auto windows = detailed();
    // The same kind of surface is kept out at once for the editor; for the browser the first
    // sighting only starts a clock.
    EXPECT_TRUE(find(windows, surface)) << "seen for the first time";
    EXPECT_TRUE(this->windows().lastInventoryWaitsOnTime()) << "time alone drops it";
    EXPECT_TRUE(
        this->windows().lastDetailedInventory().unverifiedCaptureApps.contains("Google Chrome"));

    // At 1.9 s the surface is still listed, and another 0.1 s makes exactly 2.0 s, so the limit
    // itself already counts as reached.
    world.clock.advance(seconds(1.9));
    EXPECT_TRUE(find(detailed(), surface));

    world.clock.advance(seconds(0.1));
    EXPECT_FALSE(find(detailed(), surface)) << "2.0 s after it was first seen so";
    EXPECT_FALSE(find(quick(), surface));
    // The verdict has been given, so there is nothing left to wait for.
    EXPECT_FALSE(this->windows().lastInventoryWaitsOnTime());
    EXPECT_FALSE(find(detailed(), surface)) << "later inventories too";
    EXPECT_TRUE(find(quickWithExcluded(), surface));
    // From here on the surface is treated like any window found not standard, which is why it
    // shows up among the excluded ones.
    EXPECT_FALSE(this->windows().caches().knownWindows.at(surface).standard);

    world.desktop.closeWindow(surface);
    detailed();
    // Both the clock entry and the verdict go with the window, so neither outlives it in the
    // caches.
    EXPECT_FALSE(this->windows().caches().unexposedChromeSurfaces.contains(surface));
    EXPECT_FALSE(this->windows().caches().knownWindows.contains(surface));
}

TEST_F(BrowserInventory, ASurfaceLeftAloneOnItsDesktopStartsItsClockAgain) {
    const auto surface = hiddenSurface();
    detailed();
    world.clock.advance(seconds(1.5));
    auto& browser = *world.desktop.window(browserWindow);
    // Moves the real window away, so no browser window is left beside the surface. The next
    // inventory then forgets when the surface was first seen.
    browser.spaces = {world.desktopID(0, 2)};
    detailed();
    EXPECT_FALSE(windows().caches().unexposedChromeSurfaces.contains(surface));

    browser.spaces = {world.desktopID(0, 1)};
    // The clock starts again at this inventory, not when the window moved back.
    detailed();
    world.clock.advance(seconds(1.5));
    // 3.0 s after the first sighting but 1.5 s after the restart: the surface would be gone if the
    // earlier time still counted.
    EXPECT_TRUE(find(detailed(), surface));
    // 1.5 + 0.5 = 2.0 s since the restart, which completes the wait.
    world.clock.advance(seconds(0.5));
    EXPECT_FALSE(find(detailed(), surface));
}

TEST_F(BrowserInventory, NoHelperWithoutARealBrowserWindowBesideIt) {
    world.desktop.closeWindow(browserWindow);
    const auto surface = hiddenSurface();
    detailed();
    // Well past the two-second limit, so time alone is not enough to drop the surface.
    world.clock.advance(seconds(3));
    EXPECT_TRUE(find(detailed(), surface));
    // The clock was not even started, so a browser window that appears later would not find an old
    // time to count from.
    EXPECT_FALSE(windows().caches().unexposedChromeSurfaces.contains(surface));
}

TEST_F(BrowserInventory, BrowserWindowsWithoutAProfileLeaveTheCaptureUnverified) {
    const auto windows = detailed();
    ASSERT_TRUE(find(windows, browserWindow));
    // One ordinary window with no known profile is enough; it takes no hidden surface to leave the
    // capture unverified.
    EXPECT_EQ(this->windows().lastDetailedInventory().unverifiedCaptureApps,
              std::set<std::string>{"Google Chrome"});

    world.desktop.closeWindow(browserWindow);
    // The browser is still running, so it is its windows, and not the app itself, that put it in
    // the set.
    detailed();
    EXPECT_TRUE(this->windows().lastDetailedInventory().unverifiedCaptureApps.empty());
}

} // namespace
} // namespace wynfold
