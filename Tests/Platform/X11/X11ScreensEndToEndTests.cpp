// The X11 backend's screens on a real X server with two RandR monitors, checked against
// xrandr and wmctrl: frames, usable frames beside a dock, primary first, stable UUIDs, and a
// monitor made without an event, found by the next fresh reading.
#include "X11EndToEnd.h"

#include <sstream>

namespace wynfold::platform::x11 {
namespace {

// The monitors as `xrandr --listmonitors` prints them: name → frame.
std::map<std::string, Rect> xrandrMonitors(testing::X11Session& session) {
    std::map<std::string, Rect> monitors;
    std::istringstream lines(session.observe({"xrandr", "--listmonitors"}).value_or(""));
    for (std::string line; std::getline(lines, line);) {
        char name[64];
        int width = 0, widthMM = 0, height = 0, heightMM = 0, x = 0, y = 0;
        // " 0: +*Left 1280/338x1024/270+0+0  screen"
        const auto colon = line.find(": ");
        if (colon == std::string::npos)
            continue;
        std::string rest = line.substr(colon + 2);
        rest.erase(0, rest.find_first_not_of("+*"));
        if (std::sscanf(rest.c_str(), "%63s %d/%dx%d/%d+%d+%d", name, &width, &widthMM, &height,
                        &heightMM, &x, &y) == 7)
            monitors[name] = Rect::make(x, y, width, height);
    }
    return monitors;
}

TEST_F(X11EndToEnd, DisplaysAreTheMonitorsWithFramesUsableFramesAndStableUUIDs) {
    // A dock reserves the bottom 40 pixels of the left monitor.
    ASSERT_TRUE(
        session->openClient({"--type", "dock", "--title", "Panel", "--geometry", "1280x40+0+984",
                             "--strut-bottom", "40", "--strut-span", "0,1279"}));
    const auto monitors = xrandrMonitors(*session);
    ASSERT_EQ(monitors.size(), 2u);
    ASSERT_TRUE(testing::X11Session::waitUntil(
        [&] { return desktop->screens().connectedScreens().front().usableFrame.height() < 1024; }));

    const auto screens = desktop->screens().connectedScreens();
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].name, "Left") << "the primary monitor comes first";
    EXPECT_EQ(screens[0].frame, monitors.at("Left"));
    EXPECT_EQ(screens[1].name, "Right");
    EXPECT_EQ(screens[1].frame, monitors.at("Right"));
    EXPECT_EQ(screens[1].usableFrame, screens[1].frame) << "the dock is not on this monitor";
    // wmctrl's work area is the screen's without the struts: "WA: 0,0 2304x984".
    const auto workArea = session->observe({"wmctrl", "-d"}).value_or("");
    EXPECT_NE(workArea.find("WA: 0,0 2304x984"), std::string::npos) << workArea;
    EXPECT_EQ(screens[0].usableFrame, Rect::make(0, 0, 1280, 984));
    for (const auto& screen : screens) {
        EXPECT_EQ(desktop->screens().displayBounds(*screen.screenNumber), screen.frame);
        EXPECT_FALSE(desktop->screens().displayIsBuiltIn(*screen.screenNumber));
    }

    const auto left = desktop->screens().displayUUID(*screens[0].screenNumber);
    const auto right = desktop->screens().displayUUID(*screens[1].screenNumber);
    ASSERT_TRUE(left && right);
    EXPECT_NE(*left, *right);
    // A second run, on a new X session with the same monitors, knows them by the same UUIDs.
    desktop.reset();
    session = testing::X11Session::start();
    ASSERT_TRUE(session && session->problem().empty());
    desktop = connect();
    const auto again = desktop->screens().connectedScreens();
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(desktop->screens().displayUUID(*again[0].screenNumber), left);
    EXPECT_EQ(desktop->screens().displayUUID(*again[1].screenNumber), right);
}

TEST_F(X11EndToEnd, ScreenChangesReachTheObservers) {
    int changes = 0;
    desktop->screens().observeScreenParameters([&] { ++changes; });
    desktop->takeEvents();
    EXPECT_EQ(changes, 0) << "nothing changed yet";

    // The screen takes a new, smaller mode, as when a monitor is swapped.
    const auto swapMonitor = [&](const std::string& mode, std::vector<std::string> timings) {
        timings.insert(timings.begin(), {"xrandr", "--newmode", mode, "10"});
        ASSERT_TRUE(session->observe(timings));
        ASSERT_TRUE(session->observe({"xrandr", "--addmode", "screen", mode}));
        ASSERT_TRUE(session->observe({"xrandr", "--output", "screen", "--mode", mode}));
    };
    swapMonitor("small", {"1024", "1030", "1040", "1050", "768", "770", "772", "774"});
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        desktop->takeEvents();
        return changes > 0;
    })) << "RandR told of the new screen size";

    // A change the backend comes upon while it reads is told from the event loop afterwards, never
    // from inside the call that read it.
    changes = 0;
    desktop->takeEvents();
    clock.runUntilIdle();
    swapMonitor("smaller", {"800", "810", "820", "830", "600", "602", "604", "606"});
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        (void)desktop->screens().connectedScreens();
        EXPECT_EQ(changes, 0);
        clock.advance(std::chrono::milliseconds(0));
        return changes > 0;
    })) << "RandR's change, taken in by a read, was told at the clock's next turn";
    EXPECT_EQ(changes, 1);
}

TEST_F(X11EndToEnd, AFreshReadingFindsAMonitorMadeWithoutAnEvent) {
    ASSERT_EQ(desktop->screens().connectedScreens().size(), 2u);

    // `xrandr --setmonitor` tells no client of the monitor it makes.
    ASSERT_TRUE(
        session->observe({"xrandr", "--setmonitor", "Corner", "512/135x256/68+1280+768", "none"}));
    const auto hold = desktop->holdFreshReading();

    const auto screens = desktop->screens().connectedScreens();
    ASSERT_EQ(screens.size(), 3u);
    EXPECT_EQ(screens[2].name, "Corner");
    EXPECT_EQ(screens[2].frame, Rect::make(1280, 768, 512, 256));
}

} // namespace
} // namespace wynfold::platform::x11
