// The simulated desktop behaves, through the platform interfaces alone, the way the window engine
// will see the real one: scripted quirks show up as the engine would meet them.
#include "Platform/Accessibility/AXNames.h"
#include "Platform/Simulated/SimulatedWorld.h"
#include "Platform/Workspace/WindowManagerApp.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>

namespace wynfold::platform::simulated {
namespace {

// The screens share the edge at x 1440: a window placed at 1600 or 1500 is on the external one,
// and one at 100 is on the built-in one.
const Rect builtInFrame = Rect::make(0, 0, 1440, 900);
const Rect externalFrame = Rect::make(1440, 0, 1920, 1080);

// A world with a built-in and an external screen, an editor with one window on the first Desktop
// of the built-in screen, and the handles a test needs.
struct TwoScreenWorld : ::testing::Test {
    TwoScreenWorld() {
        // The order matters: the built-in screen is added first and so is screen 0 in desktopID()
        // and userDesktops(), with two Desktops. The external one is screen 1, with one.
        builtIn = world.screen("Built-in Display", builtInFrame, 2, ScreenKind::builtIn);
        external = world.screen("Desk Monitor", externalFrame, 1);
        editorPID = world.app("org.example.Editor", "Editor");
        editor = world.window("org.example.Editor",
                              {.title = "notes.txt", .frame = Rect::make(100, 100, 800, 600)});
    }

    Accessibility& ax() { return world.desktop.accessibility(); }

    // Asks the app anew on each call, so after an old element has gone stale this gives a usable
    // one. It takes the first window listed, which is the editor as long as the test adds no other
    // that shows.
    AXElement editorElement() {
        const auto windows = as<AXElementList>(
            ax().copyAttributeValue(ax().applicationElement(editorPID), ax::windows).value);
        EXPECT_TRUE(windows && !windows->empty());
        return windows->front();
    }

    // Empty in three cases: the list can't be read, the window has no entry, or its entry carries
    // no bounds. Tests that must tell these apart read the list themselves.
    std::optional<Rect> bounds(std::uint32_t number) {
        const auto list =
            world.desktop.windowList().copyWindowList(WindowListQuery::includingWindow, number);
        if (!list || list->empty())
            return std::nullopt;
        return list->front().bounds;
    }

    // A failed call reads as no Desktops, so a comparison with an expected id fails instead of the
    // test crashing.
    std::vector<std::uint64_t> spacesOf(std::uint32_t number) {
        return world.desktop.windowServer()
            .copySpacesForWindows(world.desktop.windowServer().mainConnectionID(), 7,
                                  {static_cast<std::int32_t>(number)})
            .value_or(std::vector<std::uint64_t>{});
    }

    // The first child of `parent` whose "AXIdentifier" is `identifier`.
    std::optional<AXElement> child(const AXElement& parent, const std::string& identifier) {
        const auto children =
            as<AXElementList>(ax().copyAttributeValue(parent, ax::children).value);
        // A parent that has gone stale or has no children reads as an empty list, and the search
        // ends with nothing found.
        for (const auto& candidate : children.value_or(AXElementList{}))
            if (as<std::string>(ax().copyAttributeValue(candidate, ax::identifier).value) ==
                identifier)
                return candidate;
        return std::nullopt;
    }

    std::optional<AXElement> missionControl() {
        // The overview's tree hangs under the Dock's application element. The Dock's process id is
        // asked for each time because a restart of the Desktop service changes it.
        return child(ax().applicationElement(world.desktop.dockPID()), "mc");
    }

    // The bar of Desktop buttons of the first screen in the workspace overview.
    std::optional<AXElement> spacesBar() {
        // Each level is looked up only if the one above was found, so a closed overview gives an
        // empty result.
        auto root = missionControl();
        auto screen = root ? child(*root, "mc.display") : std::nullopt;
        return screen ? child(*screen, "mc.spaces") : std::nullopt;
    }

    int userDesktops(int screen) {
        const auto layout = *world.desktop.windowServer().copyManagedDisplaySpaces(0);
        int count = 0;
        // Entries of another type than 0 are left out of the count. The screen number is the
        // position in the layout, 0 for the built-in one.
        for (const auto& space : layout[static_cast<std::size_t>(screen)]["Spaces"])
            count += space["type"] == 0 ? 1 : 0;
        return count;
    }

    SimulatedWorld world;
    std::uint32_t builtIn = 0;
    std::uint32_t external = 0;
    std::int32_t editorPID = 0;
    std::uint32_t editor = 0;
};

// The write reports success although the window lands elsewhere: asked for x 200 with an offset of
// 3, it ends at 203. The accessibility read and the window list agree on where it is, and the size
// is untouched.
TEST_F(TwoScreenWorld, AWindowThatLandsAFewPointsOff) {
    world.desktop.window(editor)->moveOffset = {3, 0};

    ASSERT_EQ(ax().setAttributeValue(editorElement(), ax::position, Point{200, 150}),
              AXError::success);

    EXPECT_EQ(as<Point>(ax().copyAttributeValue(editorElement(), ax::position).value),
              (Point{203, 150}));
    EXPECT_EQ(bounds(editor), Rect::make(203, 150, 800, 600));
}

// A write returns success at once, and its effect comes when the clock has moved by the delay. So
// success alone says nothing about the frame, and the test reads the bounds before and after.
TEST_F(TwoScreenWorld, ChangesAppliedLateAndSizeLimits) {
    SimulatedWindow& shown = *world.desktop.window(editor);
    shown.changeDelay = seconds(0.5);
    shown.minimumSize = Size{900, 400};

    ASSERT_EQ(ax().setAttributeValue(editorElement(), ax::size, Size{500, 500}), AXError::success);
    EXPECT_EQ(bounds(editor)->size, (Size{800, 600})) << "nothing changes before the delay";
    world.clock.advance(seconds(0.5));
    // Asked for 500 by 500 with a minimum of 900 by 400, the width is raised to 900 while the
    // height, already above its minimum, stays 500.
    EXPECT_EQ(bounds(editor)->size, (Size{900, 500})) << "the app keeps its minimum width";

    shown.isFixedSize = true;
    EXPECT_EQ(ax().isAttributeSettable(editorElement(), ax::size).value, false);
    shown.ignoresPositionChanges = true;
    EXPECT_EQ(ax().setAttributeValue(editorElement(), ax::position, Point{0, 0}), AXError::success);
    // One second is twice the change delay still in force, so a move that was merely late would
    // have shown by now.
    world.clock.advance(seconds(1));
    EXPECT_EQ(bounds(editor)->origin, (Point{100, 100}))
        << "a write it ignores leaves the window put";
}

// Staleness belongs to the element and not to the window: the held element stops working, while a
// newly fetched one leads to the same window number.
TEST_F(TwoScreenWorld, AnElementGoesStaleAtAGivenTime) {
    const AXElement held = editorElement();
    world.desktop.after(seconds(2),
                        [this](SimulatedDesktop& desktop) { desktop.makeElementStale(editor); });

    // The two steps stand on either side of the scheduled moment: at 1.9 seconds the element still
    // answers, at 2.0 it no longer does.
    world.clock.advance(seconds(1.9));
    EXPECT_EQ(ax().copyAttributeValue(held, ax::role).error, AXError::success);
    world.clock.advance(seconds(0.1));
    EXPECT_EQ(ax().copyAttributeValue(held, ax::role).error, AXError::invalidUIElement);
    // The window server refuses the stale element as well, so neither interface can be used to get
    // around it.
    EXPECT_EQ(world.desktop.windowServer().windowNumber(held).first, AXError::invalidUIElement);

    const AXElement fresh = editorElement();
    EXPECT_EQ(world.desktop.windowServer().windowNumber(fresh),
              std::make_pair(AXError::success, editor));
}

// The new window takes over the old one's frame under another number. The old number leaves the
// window list and the held element turns invalid, so a caller has to find the successor by
// something other than either.
TEST_F(TwoScreenWorld, AWindowReplacedByANewOne) {
    const AXElement held = editorElement();
    const auto successor = world.desktop.replaceWindow(editor);

    EXPECT_NE(successor, editor);
    EXPECT_FALSE(bounds(editor));
    EXPECT_EQ(bounds(successor), Rect::make(100, 100, 800, 600));
    EXPECT_EQ(ax().copyAttributeValue(held, ax::title).error, AXError::invalidUIElement);
}

TEST_F(TwoScreenWorld, SlowAppsRunIntoTheMessagingTimeout) {
    world.desktop.app("org.example.Editor")->responseDelay = seconds(1);
    const AXElement element = editorElement(); // the default timeout outlasts the delay
    ax().setMessagingTimeout(element, 0.2);
    // Taken after the element was fetched, so the difference covers the read that times out and
    // nothing before it. With a timeout of 0.2 against a delay of 1 second, the clock moves by
    // 0.2.
    const Instant before = world.clock.now();

    EXPECT_EQ(ax().copyAttributeValue(element, ax::title).error, AXError::cannotComplete);
    EXPECT_EQ(world.clock.now() - before, seconds(0.2)) << "the call blocked for its timeout";
}

// Three separate failures, each with its own sign: an app that can't list its windows, missing
// accessibility trust, and a window list that can't be read at all.
TEST_F(TwoScreenWorld, UnreadableWindowListAndMissingTrust) {
    world.desktop.app("org.example.Editor")->windowListError = AXError::cannotComplete;
    EXPECT_EQ(ax().copyAttributeValue(ax().applicationElement(editorPID), ax::windows).error,
              AXError::cannotComplete);

    // The title is read here because the error set above concerns the window list. The new error
    // can then come from the missing trust alone.
    world.desktop.setTrusted(false);
    EXPECT_EQ(ax().copyAttributeValue(ax().applicationElement(editorPID), ax::title).error,
              AXError::apiDisabled);
    // Showing the prompt grants nothing by itself: the answer stays false, and the desktop counts
    // the prompt.
    EXPECT_FALSE(ax().requestTrust(TrustPrompt::shown));
    EXPECT_EQ(world.desktop.trustPrompts(), 1);

    world.desktop.setWindowListReadable(false);
    // An unreadable list gives no value at all, unlike a desktop without windows, which gives an
    // empty list.
    EXPECT_FALSE(
        world.desktop.windowList().copyWindowList(WindowListQuery::allExcludingDesktopElements, 0));
}

TEST_F(TwoScreenWorld, ListEntriesThatLagOrLackOwnerAndBounds) {
    SimulatedWindow& window = *world.desktop.window(editor);
    // Each read of the list uses up one skip, whether it asks for this window or for all of them.
    // The three reads below therefore have to stay in this order, with no other read in between.
    window.skippedListReads = 2;
    EXPECT_FALSE(bounds(editor)) << "first read";
    const auto full =
        world.desktop.windowList().copyWindowList(WindowListQuery::allExcludingDesktopElements, 0);
    EXPECT_TRUE(full->empty()) << "second read";
    EXPECT_TRUE(bounds(editor)) << "third read";

    window.listsOwner = false;
    window.listsBounds = false;
    const auto entry =
        world.desktop.windowList().copyWindowList(WindowListQuery::includingWindow, editor);
    // The entry is still there and just lacks the two fields, so code that reads the list has to
    // check each field as well as the entry.
    ASSERT_EQ(entry->size(), 1u);
    EXPECT_FALSE(entry->front().ownerPID);
    EXPECT_FALSE(entry->front().bounds);
}

TEST_F(TwoScreenWorld, WindowsOnOtherDesktopsAreReachedOnlyByRemoteToken) {
    // The built-in screen shows its first Desktop, so a window on the second is open but out of
    // the app's own list.
    const auto away = world.window("org.example.Editor", {.title = "away", .desktop = 2});
    const auto listed = as<AXElementList>(
        ax().copyAttributeValue(ax().applicationElement(editorPID), ax::windows).value);
    ASSERT_EQ(listed->size(), 1u) << "the app lists only the windows on Desktops that show";

    std::optional<AXElement> found;
    // Tries the ids upward from 0, as a caller without the right one would have to, and stops at
    // the first element whose window number matches. The bound ends the loop if none does.
    for (std::uint64_t id = 0; id < 4096 && !found; ++id) {
        auto element = world.desktop.windowServer().createElementWithRemoteToken(
            RemoteToken{editorPID, id}.bytes());
        if (element && world.desktop.windowServer().windowNumber(*element).second == away)
            found = element;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(as<std::string>(ax().copyAttributeValue(*found, ax::title).value), "away");
    // Starting from 0, reaching an id takes one request more than its value: a window with id 5 is
    // found on the sixth. This also holds the loop to one request per id.
    EXPECT_EQ(world.desktop.remoteElementRequests(),
              static_cast<int>(world.desktop.window(away)->remoteElementID) + 1);
}

// Adds one closed and one minimized window beside the editor and compares three views of them: the
// window server's, the window list's and the app's own.
TEST_F(TwoScreenWorld, OrderedOutAndMinimizedWindowsAreListedButNotShown) {
    const auto hidden = world.window(
        "org.example.Editor",
        {.title = "closed", .configure = [](SimulatedWindow& w) { w.isOrderedOut = true; }});
    const auto minimized = world.window(
        "org.example.Editor",
        {.title = "min", .configure = [](SimulatedWindow& w) { w.isMinimized = true; }});
    const auto space = static_cast<std::int64_t>(world.desktopID(0, 1));
    // The two queries differ in one argument. With 2 the server names the editor alone; with 7 it
    // names all three windows of the Desktop.
    const auto orderedIn =
        *world.desktop.windowServer().copyWindowsWithOptionsAndTags(0, 0, {space}, 2, 0, 0);
    const auto all =
        *world.desktop.windowServer().copyWindowsWithOptionsAndTags(0, 0, {space}, 7, 0, 0);

    EXPECT_EQ(orderedIn, std::vector<std::uint32_t>{editor});
    EXPECT_EQ(all.size(), 3u);
    // The closed window keeps its entry in the window list, so having bounds there does not prove
    // that a window is on screen.
    EXPECT_TRUE(bounds(hidden));
    const auto listed = as<AXElementList>(
        ax().copyAttributeValue(ax().applicationElement(editorPID), ax::windows).value);
    EXPECT_EQ(listed->size(), 2u) << "the app lists its minimized window but not the one it closed";
    // The minimized window was added last and is listed first, ahead of the editor.
    EXPECT_EQ(as<bool>(ax().copyAttributeValue(listed->front(), ax::minimized).value), true);
    (void)minimized;
}

// Covers the two ways a window changes Desktop, a direct request to the window server and a move
// onto another screen, and then a request that is accepted without effect.
TEST_F(TwoScreenWorld, DesktopMovesAndMovesAcrossScreens) {
    const auto second = world.desktopID(0, 2);
    ASSERT_TRUE(world.desktop.windowServer().moveWindowsToManagedSpace(
        {static_cast<std::int32_t>(editor)}, second));
    EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{second});

    // Dragged onto the external screen, the window joins the Desktop that screen shows.
    world.desktop.showSpace(world.desktopID(0, 1));
    world.desktop.windowServer().moveWindowsToManagedSpace({static_cast<std::int32_t>(editor)},
                                                           world.desktopID(0, 1));
    // At x 1600 the window's origin is past the shared edge at 1440, which puts it on the external
    // screen.
    ASSERT_EQ(ax().setAttributeValue(editorElement(), ax::position, Point{1600, 100}),
              AXError::success);
    EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{world.desktopID(1, 1)});

    world.desktop.window(editor)->ignoresSpaceMoves = true;
    EXPECT_TRUE(world.desktop.windowServer().moveWindowsToManagedSpace(
        {static_cast<std::int32_t>(editor)}, second))
        << "the move is submitted";
    // The reply to a Desktop move can't be taken as proof; the window's Desktops have to be read
    // again, as here.
    EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{world.desktopID(1, 1)})
        << "but never happens";
}

TEST_F(TwoScreenWorld, MissionControlAddsADesktopAfterADelayAndRefusesPastTheLimit) {
    // The built-in screen starts with two Desktops, so a limit of three leaves room for exactly
    // one more.
    world.desktop.setDesktopLimit(3);
    EXPECT_FALSE(missionControl()) << "the tree exists only while Mission Control shows";
    ASSERT_TRUE(world.desktop.workspace().openURL(platform::missionControlLocation));
    // The overview opens 0.3 seconds after the request, and the checks at 0.29 and 0.30 stand on
    // either side of that.
    world.clock.advance(seconds(0.29));
    EXPECT_FALSE(missionControl());
    world.clock.advance(seconds(0.01));
    ASSERT_TRUE(missionControl());

    auto screen = child(*missionControl(), "mc.display");
    // The attribute comes as a floating-point number, while the screen's id is an integer.
    EXPECT_EQ(as<double>(ax().copyAttributeValue(*screen, ax::displayID).value), builtIn);
    const auto add = child(*spacesBar(), "mc.spaces.add");
    ASSERT_TRUE(add);

    // The press succeeds at once, yet the count is still 2. The new Desktop is there after another
    // 0.4 seconds.
    ASSERT_EQ(ax().performAction(*add, ax::press), AXError::success);
    EXPECT_EQ(userDesktops(0), 2);
    world.clock.advance(seconds(0.4));
    EXPECT_EQ(userDesktops(0), 3);
    EXPECT_EQ(as<bool>(ax().copyAttributeValue(*add, ax::enabled).value), false);
    // At the limit the button is disabled and a press on it is refused. The further second shows
    // that no Desktop arrives late.
    EXPECT_EQ(ax().performAction(*add, ax::press), AXError::cannotComplete);
    world.clock.advance(seconds(1));
    EXPECT_EQ(userDesktops(0), 3);
}

// Visits the second Desktop through the overview and then removes it, which takes two openings
// because a visit closes the overview.
TEST_F(TwoScreenWorld, MissionControlVisitsAndRemovesDesktops) {
    const auto second = world.desktopID(0, 2);
    world.window("org.example.Editor", {.title = "on two", .desktop = 2});
    world.desktop.workspace().openURL(platform::missionControlLocation);
    world.clock.advance(seconds(0.3));
    const auto buttons = as<AXElementList>(
        ax().copyAttributeValue(*child(*spacesBar(), "mc.spaces.list"), ax::children).value);
    ASSERT_EQ(buttons->size(), 2u);
    EXPECT_EQ(as<AXNames>(ax().copyActionNames(buttons->at(1)).value),
              (AXNames{ax::press, ax::removeDesktop}));

    ASSERT_EQ(ax().performAction(buttons->at(1), ax::press), AXError::success);
    world.clock.advance(seconds(0.3));
    // Reads which Desktop the built-in screen shows now from the window server, as a check that
    // does not rely on the overview.
    EXPECT_EQ((*world.desktop.windowServer().copyManagedDisplaySpaces(
                  0))[0]["Current Space"]["ManagedSpaceID"],
              second);
    EXPECT_FALSE(missionControl()) << "pressing a Desktop closes the overview";
    // The buttons die with the overview they came from. Keeping them for the second round would
    // make each press fail, so the list is fetched again once the overview is back.
    EXPECT_EQ(ax().copyAttributeValue(buttons->at(1), ax::role).error, AXError::invalidUIElement);

    world.desktop.workspace().openURL(platform::missionControlLocation);
    world.clock.advance(seconds(0.3));
    const auto again = as<AXElementList>(
        ax().copyAttributeValue(*child(*spacesBar(), "mc.spaces.list"), ax::children).value);
    ASSERT_EQ(ax().performAction(again->at(1), ax::removeDesktop), AXError::success);
    world.clock.advance(seconds(0.4));
    // The removed Desktop was the one on show, one of two. The editor was on the first all along
    // and stays there.
    EXPECT_EQ(userDesktops(0), 1);
    EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{world.desktopID(0, 1)});
    EXPECT_EQ(ax().performAction(again->at(0), ax::removeDesktop), AXError::cannotComplete)
        << "the last Desktop of a screen stays";
}

// Two quirks on one Desktop are used up in turn: two presses fail, the third succeeds without
// switching, and the fourth switches. A caller can tell the third from the fourth only by reading
// the current Desktop.
TEST_F(TwoScreenWorld, DesktopPressesThatFailOrChangeNothing) {
    const auto second = world.desktopID(0, 2);
    const auto current = [&] {
        return (*world.desktop.windowServer().copyManagedDisplaySpaces(
            0))[0]["Current Space"]["ManagedSpaceID"];
    };
    // Looked up again for each press, since the overview closes in between and its old buttons
    // can't be used afterwards.
    const auto secondButton = [&] {
        return as<AXElementList>(
                   ax().copyAttributeValue(*child(*spacesBar(), "mc.spaces.list"), ax::children)
                       .value)
            ->at(1);
    };
    world.desktop.failDesktopPresses(second, 2);
    world.desktop.ignoreDesktopSwitches(second, 1);
    world.desktop.workspace().openURL(platform::missionControlLocation);
    world.clock.advance(seconds(0.3));

    EXPECT_EQ(ax().performAction(secondButton(), ax::press), AXError::cannotComplete);
    EXPECT_EQ(ax().performAction(secondButton(), ax::press), AXError::cannotComplete);
    EXPECT_TRUE(missionControl()) << "a failed press leaves the overview open";

    EXPECT_EQ(ax().performAction(secondButton(), ax::press), AXError::success);
    // A real switch is done after 0.3 seconds, as the last step shows, so a full second rules out
    // one that is just slow.
    world.clock.advance(seconds(1));
    EXPECT_FALSE(missionControl());
    EXPECT_EQ(current(), world.desktopID(0, 1)) << "the ignored switch";

    world.desktop.workspace().openURL(platform::missionControlLocation);
    world.clock.advance(seconds(0.3));
    EXPECT_EQ(ax().performAction(secondButton(), ax::press), AXError::success);
    world.clock.advance(seconds(0.3));
    EXPECT_EQ(current(), second) << "the quirks are used up";
}

// After a restart both the Dock's process id and the Desktops' ids are new, so values kept from
// before no longer lead anywhere.
TEST_F(TwoScreenWorld, DesktopServiceRestartRenumbersSpacesAndStartsANewDock) {
    const auto oldDock = world.desktop.dockPID();
    const auto oldFirst = world.desktopID(0, 1);
    world.desktop.restartDesktopService();

    EXPECT_NE(world.desktop.dockPID(), oldDock);
    // ESRCH is the system's answer for a process that doesn't exist. The old Dock's record can
    // still be looked up and is marked as terminated.
    EXPECT_EQ(world.desktop.workspace().probeProcess(oldDock), ESRCH);
    EXPECT_TRUE(world.desktop.workspace().runningApplication(oldDock)->isTerminated);
    EXPECT_NE(world.desktopID(0, 1), oldFirst);
    // The id is asked for after the restart. The editor is on the same first Desktop as before,
    // under its new number.
    EXPECT_EQ(spacesOf(editor), std::vector<std::uint64_t>{world.desktopID(0, 1)})
        << "windows keep their Desktop";
}

// Puts a window on the external screen and takes the screen away five seconds later, as could
// happen in the middle of a move.
TEST_F(TwoScreenWorld, AScreenUnpluggedMidRun) {
    const auto away =
        world.window("org.example.Editor",
                     {.title = "external", .frame = Rect::make(1500, 50, 800, 600), .screen = 1});
    world.desktop.after(seconds(5),
                        [this](SimulatedDesktop& desktop) { desktop.disconnectDisplay(external); });

    world.clock.advance(seconds(5));

    // The screen has to vanish from all three sources together: the connected screens, the UUID
    // lookup and the window server's layout.
    EXPECT_EQ(world.desktop.screens().connectedScreens().size(), 1u);
    EXPECT_FALSE(world.desktop.screens().displayUUID(external));
    EXPECT_EQ(world.desktop.windowServer().copyManagedDisplaySpaces(0)->size(), 1u);
    EXPECT_EQ(spacesOf(away), std::vector<std::uint64_t>{world.desktopID(0, 1)});
    // At x 1500 the window would now be outside the remaining screen, so its origin has to have
    // moved into the built-in frame, along with its change of Desktop.
    EXPECT_TRUE(builtInFrame.contains(bounds(away)->origin));
}

// With shared Desktops the layout no longer has one entry per screen. Two screens give a single
// entry, named "Main", so a screen can't be matched to its entry by position or identifier here.
TEST_F(TwoScreenWorld, SharedDesktopsAppearAsOneEntry) {
    world.desktop.setScreensHaveSeparateSpaces(false);
    const auto layout = *world.desktop.windowServer().copyManagedDisplaySpaces(0);
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0]["Display Identifier"], "Main");
    EXPECT_EQ(layout[0]["Spaces"].size(), 2u);
}

TEST(SimulatedApps, AppsLaunchSlowlyAndOpenTheirWindowsLater) {
    SimulatedWorld world;
    world.screen("Built-in Display", builtInFrame);
    world.closedApp("org.example.Mail", "Mail", [](SimulatedApp& app) {
        // Both later delays run from the launch and not from the request: launched at 2 seconds,
        // the app finishes at 3 and opens its window at 5. The clock stops below at these three
        // moments.
        app.launchDelay = seconds(2);
        app.finishLaunchingDelay = seconds(1);
        app.windowsOnLaunch.push_back(
            {SimulatedWindow{.frame = Rect::make(0, 0, 900, 700), .title = "Inbox"}, seconds(3)});
    });
    const auto location = world.desktop.workspace().urlForApplication("org.example.Mail");
    ASSERT_TRUE(location);

    std::optional<RunningApplication> opened;
    world.desktop.workspace().openApplication(
        *location, OpenConfiguration{.activates = false, .arguments = {"--profile", "a b"}},
        [&](auto app, auto) { opened = app; });
    EXPECT_EQ(world.desktop.openRequests().back().configuration.arguments,
              (std::vector<std::string>{"--profile", "a b"}));

    world.clock.advance(seconds(2));
    ASSERT_TRUE(opened);
    // The answer comes as soon as the app has launched, before it has finished launching, so
    // getting it doesn't mean the app is ready.
    EXPECT_FALSE(opened->isFinishedLaunching);
    EXPECT_EQ(opened->launchDate, world.clock.date());
    world.clock.advance(seconds(1));
    // Looked up again by process id, because the record from the callback is a copy made at launch
    // and doesn't change with the app.
    EXPECT_TRUE(world.desktop.workspace().runningApplication(opened->pid)->isFinishedLaunching);
    // An app that has finished launching may still have no window: at 3 seconds the list is empty,
    // and the window comes at 5.
    EXPECT_EQ(world.desktop.windowList()
                  .copyWindowList(WindowListQuery::allExcludingDesktopElements, 0)
                  ->size(),
              0u);
    world.clock.advance(seconds(2));
    EXPECT_EQ(world.desktop.windowList()
                  .copyWindowList(WindowListQuery::allExcludingDesktopElements, 0)
                  ->front()
                  .title,
              "Inbox");
}

TEST(SimulatedApps, OpeningAnUnknownLocationReportsAnError) {
    SimulatedWorld world;
    std::optional<std::string> error;
    world.desktop.workspace().openApplication("/nowhere", {},
                                              [&](auto, auto message) { error = message; });
    // Runs whatever is scheduled, so the test needs no knowledge of when the answer arrives.
    world.clock.runUntilIdle();
    EXPECT_EQ(error, "The application can’t be found.");
}

// Opens three apps at the same moment and follows them on one clock: the first can't start, the
// second quits after a while, and the third is already running and opens a window because it was
// asked again.
TEST(SimulatedApps, LaunchesThatFailQuitOrOpenAWindowWhenAskedAgain) {
    SimulatedWorld world;
    world.screen("Built-in Display", builtInFrame);
    world.closedApp("org.example.Broken", "Broken", [](SimulatedApp& app) {
        app.launchDelay = seconds(1);
        app.launchError = "The application could not be started.";
    });
    world.closedApp("org.example.Brief", "Brief",
                    [](SimulatedApp& app) { app.quitsAfter = seconds(4); });
    world.app("org.example.Notes", "Notes", [](SimulatedApp& app) {
        app.windowsOnReopen.push_back({SimulatedWindow{.title = "Untitled"}, seconds(1)});
    });
    const auto windowTitles = [&] {
        std::vector<std::string> titles;
        const auto entries = world.desktop.windowList().copyWindowList(
            WindowListQuery::allExcludingDesktopElements, 0);
        for (const auto& entry : *entries)
            titles.push_back(entry.title.value_or(""));
        return titles;
    };
    std::map<std::string, std::optional<std::string>> errors;
    std::map<std::string, std::optional<RunningApplication>> opened;
    // Each callback takes its own copy of the bundle id, because the answers arrive after the loop
    // has ended. The maps are shared by reference and gather all the answers.
    for (const auto* bundleID : {"org.example.Broken", "org.example.Brief", "org.example.Notes"})
        world.desktop.workspace().openApplication(
            *world.desktop.workspace().urlForApplication(bundleID),
            OpenConfiguration{.activates = false}, [&, bundleID](auto app, auto error) {
                opened[bundleID] = app;
                errors[bundleID] = error;
            });
    EXPECT_TRUE(opened.empty()) << "the answers come later, from the clock";
    EXPECT_EQ(world.desktop.openRequests().back().requestedAt, world.clock.now());

    world.clock.advance(seconds(1));
    EXPECT_EQ(errors.at("org.example.Broken"), "The application could not be started.");
    // at() throws if the key is missing, so this also proves that the callback ran and gave no
    // app, which differs from no answer at all.
    EXPECT_FALSE(opened.at("org.example.Broken"));
    EXPECT_FALSE(world.desktop.app("org.example.Broken")->pid) << "nothing started";
    EXPECT_EQ(windowTitles(), std::vector<std::string>{"Untitled"}) << "Notes opened a window";

    const auto brief = opened.at("org.example.Brief")->pid;
    // Together with the second above this makes four since the request, the time after which the
    // app quits.
    world.clock.advance(seconds(3));
    ASSERT_TRUE(world.desktop.workspace().runningApplication(brief));
    // A process that has quit can still be found by its id and is marked as terminated, while the
    // search by bundle id leaves it out. Code that asks by id has to look at the flag.
    EXPECT_TRUE(world.desktop.workspace().runningApplication(brief)->isTerminated);
    EXPECT_TRUE(world.desktop.workspace()
                    .runningApplicationsWithBundleIdentifier("org.example.Brief")
                    .empty());
}

TEST(RemoteToken, BytesAreLittleEndianWithTheKindInTheMiddle) {
    const RemoteToken token{501, 7};
    // The process id 501 is 1F5 in hexadecimal, so its low byte F5 comes first and 01 second. The
    // element id 7 starts at the thirteenth byte, and the token is 20 bytes long.
    const RemoteToken::Bytes expected{0xF5, 0x01, 0, 0, 0, 0, 0, 0, 0x6F, 0x63,
                                      0x6F, 0x63, 7, 0, 0, 0, 0, 0, 0,    0};
    EXPECT_EQ(token.bytes(), expected);
    // Parsing the bytes gives back an equal token, so the two directions have to be changed
    // together.
    EXPECT_EQ(RemoteToken::parse(expected), token);
    auto wrongKind = expected;
    // One altered byte among the four in the middle is enough for parse() to give no token,
    // although both ids are intact.
    wrongKind[8] = 0;
    EXPECT_FALSE(RemoteToken::parse(wrongKind));
}

} // namespace
} // namespace wynfold::platform::simulated
