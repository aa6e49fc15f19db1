// Windows on Desktops that are not showing are reached through the apps' remote elements, only
// when the hidden setting asks for it, within a time budget and not too often; surfaces that an
// app closed but the window server still lists are recognised and kept out.
#include "Support/TestAppIDs.h"
#include "Support/WindowWorld.h"
#include "WynfoldCore/Preferences/RemoteWindowLookup.h"
#include "WynfoldCore/Setups/BrowserProfile.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::AXError;
using platform::seconds;
using platform::simulated::SimulatedApp;
using platform::simulated::SimulatedWindow;
using testing::chromeID;
using testing::editorID;
using testing::WindowWorld;

// An editor with a window on the showing Desktop and one on the other Desktop.
struct EditorOnTwoDesktops : WindowWorld {
    EditorOnTwoDesktops() {
        editorPID = world.app(editorID, "Editor");
        here = open(editorID, "here");
        away = open(editorID, "away", 2);
    }

    // Call this before the first use of windows() or detailed(), because the engine reads the
    // setting once, when it starts. A failed ASSERT here leaves just this helper, and the test
    // goes on.
    void enableLookup() { ASSERT_TRUE(defaults.set(RemoteWindowLookup::key, true)); }
    // Each call runs a whole detailed inventory, so it can start another scan and move the
    // simulated clock. The title is "away" if the element was reached and "Window" plus the number
    // if not; value() throws if the window is not listed.
    std::string awayTitle() { return find(detailed(), away).value().title; }
    // Looks in the cache without running an inventory. Testing contains(pid) first keeps at() from
    // throwing for an app that has no entry yet.
    bool hasElement(std::int32_t pid, std::uint32_t window) {
        const auto& cache = windows().caches().accessibilityWindows;
        return cache.contains(pid) && cache.at(pid).elements.contains(window);
    }

    std::int32_t editorPID = 0;
    std::uint32_t here = 0;
    std::uint32_t away = 0;
};

struct RemoteLookup : ::testing::Test, EditorOnTwoDesktops {};

TEST(RemoteLookupSetting, OnlyAStoredBooleanTrueTurnsItOn) {
    struct Case {
        std::optional<DefaultsValue> stored;
        bool searches;
    };
    const Case cases[] = {{std::nullopt, false},
                          {DefaultsValue("YES"), false},
                          {DefaultsValue(1), false},
                          {DefaultsValue(false), false},
                          {DefaultsValue(true), true}};
    for (const auto& c : cases) {
        // A new world for each case, since the engine keeps the setting it started with and the
        // request counter adds up over a world's life.
        EditorOnTwoDesktops fixture;
        if (c.stored) {
            ASSERT_TRUE(fixture.defaults.set(RemoteWindowLookup::key, *c.stored));
        }
        EXPECT_EQ(fixture.awayTitle() == "away", c.searches);
        // The title alone would not show wasted work: with the lookup off, not even one probe may
        // be sent.
        EXPECT_EQ(fixture.world.desktop.remoteElementRequests() > 0, c.searches);
    }
}

TEST_F(RemoteLookup, TheSettingIsReadWhenTheEngineStarts) {
    // Starts the engine while the setting is still absent. Without this line awayTitle() would
    // start it with the lookup already on, and the expectations below would fail.
    windows();
    enableLookup();
    EXPECT_EQ(awayTitle(), "Window " + std::to_string(away)) << "no effect until restart";
    EXPECT_EQ(world.desktop.remoteElementRequests(), 0);

    startEngine();
    EXPECT_EQ(awayTitle(), "away");
}

TEST_F(RemoteLookup, AWindowOnAnotherDesktopIsFoundByItsRemoteElementAndKept) {
    enableLookup();
    // Asking for windows() starts the engine, so the setting has to be stored before this line.
    startTrace(windows());
    world.desktop.window(away)->identifier = "second";

    const auto window = find(detailed(), away);

    ASSERT_TRUE(window);
    EXPECT_EQ(window->title, "away");
    EXPECT_EQ(window->identity->accessibilityIdentifier, "second");
    EXPECT_EQ(window->spaces, std::vector<std::uint64_t>{world.desktopID(0, 2)});
    // Element numbers are tried from 0 upwards, so reaching number N takes N + 1 requests.
    const auto probes = static_cast<int>(world.desktop.window(away)->remoteElementID) + 1;
    EXPECT_EQ(world.desktop.remoteElementRequests(), probes) << "stops once all are found";
    EXPECT_EQ(trace.counters().at("remote_window_lookups"), 1);
    EXPECT_EQ(trace.counters().at("remote_window_hits"), 1);
    EXPECT_NEAR(trace.durations().at("remote_window_lookup"), probes * 0.0002, 1e-9);

    // Ten seconds is longer than the five-second wait between scans. The unchanged request count
    // therefore shows that nothing needed a search, not that a scan was held back.
    world.clock.advance(seconds(10));
    EXPECT_EQ(awayTitle(), "away") << "the found element outlives the app's own listing";
    EXPECT_EQ(world.desktop.remoteElementRequests(), probes) << "nothing left to search for";
    // The two sets differ on purpose: "elements" also holds what a scan found, "listed" holds what
    // the app itself named.
    EXPECT_FALSE(windows().caches().accessibilityWindows.at(editorPID).listed.contains(away));
}

TEST_F(RemoteLookup, AScanStopsAtItsBudgetAndWaitsFiveSecondsForTheSameLaunch) {
    enableLookup();
    world.desktop.window(away)->remoteElementID = 100000; // beyond any scan
    startTrace(windows());

    const auto before = world.clock.now();
    detailed();
    // The clock moves by the scan alone, as the simulated app answers without delay unless
    // responseDelay is set.
    EXPECT_EQ(world.clock.now() - before, seconds(0.12)) << "600 probes of 0.0002 s";
    EXPECT_EQ(world.desktop.remoteElementRequests(), 600);
    EXPECT_NEAR(trace.durations().at("remote_window_lookup"), 0.12, 1e-9);
    // Without a hit the counter is missing, not zero, so at() would throw here.
    EXPECT_FALSE(trace.counters().contains("remote_window_hits"));

    world.clock.advance(seconds(4.8));
    detailed();
    EXPECT_EQ(world.desktop.remoteElementRequests(), 600) << "4.92 s after the last scan";

    // The wait runs from the start of the last scan: 0.12 + 4.8 + 0.1 = 5.02 s. Counted from its
    // end it would be 4.9 s, still too early for the second 600 probes.
    world.clock.advance(seconds(0.1));
    detailed();
    EXPECT_EQ(world.desktop.remoteElementRequests(), 1200);

    // No time has passed since the second scan, so the new launch date alone lifts the wait.
    world.desktop.app(editorID)->launchDate = world.clock.date();
    detailed();
    EXPECT_EQ(world.desktop.remoteElementRequests(), 1800) << "a new launch is scanned at once";
    // Scans are counted, not inventories: four inventories ran, and the one at 4.92 s did not
    // scan.
    EXPECT_EQ(trace.counters().at("remote_window_lookups"), 3);
}

TEST_F(RemoteLookup, AProbeThatTimesOutIsSkipped) {
    enableLookup();
    // Longer than the 0.05 s a probe may take, so the probe that reaches the app's window gets no
    // answer in time.
    world.desktop.app(editorID)->responseDelay = seconds(0.1);
    startTrace(windows());

    EXPECT_EQ(awayTitle(), "Window " + std::to_string(away));
    // A scan that gave up at the slow probe would last little more than 0.05 s. The wider
    // tolerance leaves room for the budget not being met to the exact probe.
    EXPECT_NEAR(trace.durations().at("remote_window_lookup"), 0.12, 0.001)
        << "one 0.05 s probe, then the rest of the budget";
}

TEST(RemoteLookupScan, WhatTheScanTakesAndRefuses) {
    struct Case {
        const char* what;
        std::string bundleID;
        std::function<void(SimulatedWindow&)> configure;
        bool exposed;
    };
    // The same state can be judged differently: a minimized window is refused for the editor but
    // taken for the browser, and a browser window that is not shown is refused unless it is a
    // dialog.
    const Case cases[] = {
        {"a standard window shown on its Desktop", editorID, [](SimulatedWindow&) {}, true},
        {"a dialog", editorID, [](SimulatedWindow& w) { w.subrole = "AXDialog"; }, true},
        {"a minimized window, not put up", editorID,
         [](SimulatedWindow& w) { w.isMinimized = true; }, false},
        {"a browser window not shown, refused", chromeID,
         [](SimulatedWindow& w) { w.isOrderedOut = true; }, false},
        {"a minimized browser window", chromeID, [](SimulatedWindow& w) { w.isMinimized = true; },
         true},
        {"a browser dialog not shown", chromeID,
         [](SimulatedWindow& w) {
             w.subrole = "AXDialog";
             w.isOrderedOut = true;
         },
         true},
    };
    for (const auto& c : cases) {
        EditorOnTwoDesktops fixture;
        fixture.enableLookup();
        const auto chromePID = fixture.world.app(chromeID, "Google Chrome");
        const auto window = fixture.open(c.bundleID, "candidate", 2, c.configure);
        // With this window gone, the candidate is the one window left on the Desktop that is not
        // showing.
        fixture.world.desktop.closeWindow(fixture.away);

        fixture.detailed();

        const auto owner = std::string(c.bundleID) == chromeID ? chromePID : fixture.editorPID;
        // What counts is whether an element was cached for the owner, not whether the inventory
        // lists the window.
        EXPECT_EQ(fixture.hasElement(owner, window), c.exposed) << c.what;
    }
}

TEST_F(RemoteLookup, AWindowOnSeveralSpacesIsNeverSearchedNorOrderedOut) {
    enableLookup();
    const auto third = world.desktop.addSpace(1);
    world.desktop.window(away)->spaces = {world.desktopID(0, 2), third};
    const auto everywhere =
        open(editorID, "closed everywhere", 1, [](SimulatedWindow& w) { w.isOrderedOut = true; });
    // The second Space makes the difference: on Desktop 1 alone, a window ordered out like this
    // one would be classed as a closed surface and dropped.
    world.desktop.window(everywhere)->spaces.push_back(world.desktopID(0, 2));

    // This local hides the windows() method, hence this->windows() further down.
    const auto windows = detailed();

    EXPECT_EQ(world.desktop.remoteElementRequests(), 0);
    EXPECT_TRUE(find(windows, away));
    EXPECT_TRUE(find(windows, everywhere));
    EXPECT_FALSE(this->windows().caches().orderedOutSurfaces.contains(everywhere));
}

// These tests leave the lookup setting off, so the verdict on closed surfaces does not depend on
// remote elements.
struct OrderedOut : RemoteLookup {
    std::uint32_t closedSurface() {
        return open(editorID, "closed", 1, [](SimulatedWindow& w) { w.isOrderedOut = true; });
    }
};

TEST_F(OrderedOut, AClosedWindowThatStaysListedIsKeptOut) {
    const auto closed = closedSurface();

    EXPECT_FALSE(find(detailed(), closed));
    EXPECT_TRUE(windows().caches().orderedOutSurfaces.contains(closed));
    EXPECT_FALSE(find(quick(), closed));
    EXPECT_TRUE(find(detailed(), here));
}

TEST_F(OrderedOut, OnceClassedItStaysSoForTheAppLaunch) {
    const auto closed = closedSurface();
    detailed();
    world.desktop.app(editorID)->isHidden = true;

    // Hiding the app takes "here" off the screen too, yet it must not be mistaken for a closed
    // window.
    auto windows = detailed();
    EXPECT_FALSE(find(windows, closed));
    EXPECT_TRUE(find(windows, here)) << "hidden with its app, not closed";
    EXPECT_FALSE(this->windows().caches().orderedOutSurfaces.contains(here));

    world.desktop.app(editorID)->isHidden = false;
    world.desktop.showSpace(world.desktopID(0, 2));
    EXPECT_FALSE(find(detailed(), closed)) << "also while its Desktop is not showing";

    // Desktop 2 is still showing, so the surface on Desktop 1 cannot be classed afresh, and losing
    // the old verdict brings it back into the list.
    world.desktop.app(editorID)->launchDate = world.clock.date().adding(1);
    EXPECT_TRUE(find(detailed(), closed)) << "a new launch starts without the verdict";
}

TEST_F(OrderedOut, AWindowTheAppListsIsNeverASurface) {
    const auto minimized =
        open(editorID, "minimized", 1, [](SimulatedWindow& w) { w.isMinimized = true; });
    // Being off the screen is not enough for the verdict: the app still lists a minimized window.
    EXPECT_TRUE(find(detailed(), minimized));
    EXPECT_FALSE(windows().caches().orderedOutSurfaces.contains(minimized));
}

TEST_F(OrderedOut, NoVerdictWhileTheAppLaunchesOrItsWindowsCannotBeRead) {
    struct Case {
        const char* what;
        std::function<void(SimulatedApp&)> configure;
    };
    const Case cases[] = {
        {"still launching", [](SimulatedApp& app) { app.isFinishedLaunching = false; }},
        {"window list unreadable",
         [](SimulatedApp& app) { app.windowListError = AXError::cannotComplete; }},
    };
    for (const auto& c : cases) {
        EditorOnTwoDesktops fixture;
        const auto closed =
            fixture.open(editorID, "closed", 1, [](SimulatedWindow& w) { w.isOrderedOut = true; });
        // Must come before the first inventory, which would otherwise reach the verdict under
        // normal conditions.
        c.configure(*fixture.world.desktop.app(editorID));
        // In doubt the window stays listed, and nothing is cached that would keep it out later.
        EXPECT_TRUE(find(fixture.detailed(), closed)) << c.what;
        EXPECT_FALSE(fixture.windows().caches().orderedOutSurfaces.contains(closed)) << c.what;
    }
}

} // namespace
} // namespace wynfold
