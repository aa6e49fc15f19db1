// The X11 backend's workspace overview on a real window manager, checked with wmctrl: opening it
// under the window manager's stand-in app, adding a workspace, visiting it, removing an empty one
// in the middle while later workspaces keep their windows and ids, refusing an occupied one, and
// the Desktop service's session.
#include "Platform/Accessibility/AXNames.h"
#include "Platform/Workspace/WindowManagerApp.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "X11EndToEnd.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace wynfold::platform::x11 {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Works the workspace overview as an accessibility client would and compares the outcome with what
// the window manager reports. The fixture's helpers walk down from the Dock's element: "mc", one
// "mc.display" for a monitor, its "mc.spaces", then the list of buttons. That tree can be found
// only after missionControlLocation has been opened, and visiting a workspace closes it again.
// Changes go in through performAction or wmctrl, and the tests wait on session->workspaceState()
// (count first, shown workspace second) before reading buttons or ids, because the window manager
// acts a moment later.
constexpr std::uint32_t left = 1, right = 2;

struct X11MissionControlTest : X11EndToEnd {
    AXElement dock() {
        const auto docks =
            desktop->workspace().runningApplicationsWithBundleIdentifier(platform::dockBundleID);
        EXPECT_EQ(docks.size(), 1u);
        // EXPECT_EQ does not end the helper, so an empty list still gets here; pid 0 keeps front()
        // from being called on it.
        return desktop->accessibility().applicationElement(docks.empty() ? 0 : docks.front().pid);
    }

    // A missing attribute, or a value that is no list, comes back as an empty list, so callers can
    // loop without a check.
    AXElementList children(const AXElement& parent) {
        return as<AXElementList>(
                   desktop->accessibility().copyAttributeValue(parent, ax::children).value)
            .value_or(AXElementList{});
    }

    std::optional<std::string> identifier(const AXElement& element) {
        return as<std::string>(
            desktop->accessibility().copyAttributeValue(element, ax::identifier).value);
    }

    // Looks one level down only and returns the first match, so each level of the tree needs its
    // own call.
    std::optional<AXElement> child(const AXElement& parent, const std::string& wanted) {
        for (const auto& candidate : children(parent))
            if (identifier(candidate) == wanted)
                return candidate;
        return std::nullopt;
    }

    std::optional<AXElement> missionControl() { return child(dock(), "mc"); }

    // A screen's part of the workspace overview, found by its "AXDisplayID".
    std::optional<AXElement> screenPart(std::uint32_t screenNumber) {
        const auto root = missionControl();
        // The empty list covers a closed overview. The display id is read as a double, which holds
        // every 32-bit screen number exactly.
        for (const auto& candidate : root ? children(*root) : AXElementList{})
            if (identifier(candidate) == "mc.display" &&
                as<double>(
                    desktop->accessibility().copyAttributeValue(candidate, ax::displayID).value) ==
                    screenNumber)
                return child(candidate, "mc.spaces");
        return std::nullopt;
    }

    // Button k stands for workspace k, counted from 0. If any level is missing the list is empty,
    // so check its size, or wait for the workspace count, before indexing into it.
    AXElementList spaceButtons(std::uint32_t screenNumber) {
        const auto spaces = screenPart(screenNumber);
        const auto list = spaces ? child(*spaces, "mc.spaces.list") : std::nullopt;
        return list ? children(*list) : AXElementList{};
    }

    // The count comes from the window manager but the ids from the backend's layout. Where the
    // layout has fewer workspaces, spaceID records a failure and puts 0 in the list.
    std::vector<std::uint64_t> desktopIDs(std::uint32_t screenNumber) {
        std::vector<std::uint64_t> ids;
        for (int workspace = 0; workspace < session->workspaceState().first; ++workspace)
            ids.push_back(spaceID(screenNumber, workspace));
        return ids;
    }
};

// The steps build on each other: four workspaces become five, the fifth is shown, the second is
// removed, and a last removal is refused with four left.
TEST_F(X11MissionControlTest, AddsVisitsAndRemovesWorkspacesOnEveryMonitor) {
    EXPECT_FALSE(missionControl()) << "Mission Control exists only while it is open";
    ASSERT_TRUE(desktop->workspace().openURL(platform::missionControlLocation));
    ASSERT_TRUE(missionControl());
    ASSERT_EQ(spaceButtons(left).size(), 4u);
    ASSERT_EQ(spaceButtons(right).size(), 4u);
    // Taken before the first change, these ids are the reference for every later comparison by
    // position.
    const auto leftBefore = desktopIDs(left), rightBefore = desktopIDs(right);

    // Add: one workspace more, on both monitors, the earlier ones keeping their ids.
    const auto add = child(*screenPart(right), "mc.spaces.add");
    ASSERT_TRUE(add);
    EXPECT_EQ(as<bool>(desktop->accessibility().copyAttributeValue(*add, ax::enabled).value), true);
    ASSERT_EQ(desktop->accessibility().performAction(*add, ax::press), AXError::success);
    ASSERT_TRUE(
        testing::X11Session::waitUntil([&] { return session->workspaceState().first == 5; }));
    EXPECT_EQ(spaceButtons(left).size(), 5u);
    const auto leftAdded = desktopIDs(left);
    // Only the first four are compared, since the fifth id did not exist before.
    EXPECT_EQ(std::vector(leftAdded.begin(), leftAdded.begin() + 4), leftBefore);

    // Visit the new workspace: it shows, and choosing it closes the workspace overview.
    ASSERT_EQ(desktop->accessibility().performAction(spaceButtons(right)[4], ax::press),
              AXError::success);
    EXPECT_TRUE(
        testing::X11Session::waitUntil([&] { return session->workspaceState().second == 4; }));
    EXPECT_FALSE(missionControl());
    const auto layout = *desktop->windowServer().copyManagedDisplaySpaces(0);
    // Entry 1 of the layout is the right monitor, and index 4 is the workspace just added.
    EXPECT_EQ(layout[1]["Current Space"]["ManagedSpaceID"], desktopIDs(right)[4]);

    // A window on the third workspace, and the second one empty on both monitors.
    const auto client = session->openClient(
        {"--title", "Later", "--geometry", "400x300+1400+100", "--desktop", "2"});
    ASSERT_TRUE(client);
    const auto later = client->windows[0];
    // An x of 1400 lies beyond the left monitor's 1280 pixels, so the window is on the right one;
    // "--desktop 2" counts from 0 and so matches rightBefore[2].
    ASSERT_THAT(spacesOf(later), ElementsAre(rightBefore[2]));
    // The visit closed the overview, so it has to be opened again before its buttons can be found.
    ASSERT_TRUE(desktop->workspace().openURL(platform::missionControlLocation));
    const auto second = spaceButtons(left)[1];
    EXPECT_THAT(*desktop->accessibility().copyActionNames(second).value,
                Contains(ax::removeDesktop));
    ASSERT_EQ(desktop->accessibility().performAction(second, ax::removeDesktop), AXError::success);
    ASSERT_TRUE(
        testing::X11Session::waitUntil([&] { return session->workspaceState().first == 4; }));
    // The window's own workspace number is waited for separately from the count; it goes from 2 to
    // 1 when workspace 1 disappears.
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        return session->window(later)->workspace == 1;
    })) << "the window moved down with its workspace";
    EXPECT_THAT(spacesOf(later), ElementsAre(rightBefore[2])) << "and its Desktop kept its id";
    // Of the five left ids, the one at index 1 drops out and the others move up in order: 0, 2, 3,
    // 4.
    EXPECT_THAT(desktopIDs(left),
                ElementsAre(leftBefore[0], leftBefore[2], leftBefore[3], leftAdded[4]));
    EXPECT_THAT(desktopIDs(right), Not(Contains(rightBefore[1])));
    // Workspace 4 was showing; with one removed below it, the same workspace is now number 3.
    EXPECT_EQ(session->workspaceState().second, 3) << "the visited workspace still shows";

    // The window's workspace is occupied on one monitor: it stays, on every monitor.
    const auto occupied = spaceButtons(left)[1];
    // Index 1 is now the former third workspace. Its left half is empty, but "Later" is on the
    // right half, and that is enough to refuse the removal from the left button.
    EXPECT_EQ(desktop->accessibility().performAction(occupied, ax::removeDesktop),
              AXError::cannotComplete);
    EXPECT_EQ(session->workspaceState().first, 4);
}

TEST_F(X11MissionControlTest, TheDesktopLimitDisablesAdding) {
    ASSERT_TRUE(desktop->workspace().openURL(platform::missionControlLocation));
    // The count is raised from outside while the overview is open, so the add button must follow
    // the window manager's count and not only the backend's own additions.
    ASSERT_TRUE(session->observe({"wmctrl", "-n", std::to_string(X11Desktop::desktopLimit)}));
    ASSERT_TRUE(testing::X11Session::waitUntil([&] {
        return session->workspaceState().first == static_cast<int>(X11Desktop::desktopLimit);
    }));
    const auto add = child(*screenPart(left), "mc.spaces.add");
    EXPECT_EQ(as<bool>(desktop->accessibility().copyAttributeValue(*add, ax::enabled).value),
              false);
    // The limit holds for the action itself, not just for the enabled state shown.
    EXPECT_EQ(desktop->accessibility().performAction(*add, ax::press), AXError::cannotComplete);
}

TEST_F(X11MissionControlTest, TheDesktopServiceIsTheWindowManagerAndItsRestartRenumbersSpaces) {
    const auto docks =
        desktop->workspace().runningApplicationsWithBundleIdentifier(platform::dockBundleID);
    ASSERT_EQ(docks.size(), 1u);
    EXPECT_EQ(docks.front().pid, session->windowManagerPID()) << "found through XRes";
    EXPECT_EQ(docks.front().localizedName, "Dock");
    EXPECT_EQ(docks.front().activationPolicy, ActivationPolicy::accessory);
    EXPECT_TRUE(docks.front().launchDate);
    const auto boot = desktop->workspace().bootSessionID();
    ASSERT_TRUE(boot);
    // Parsing and printing again must give the same text, which proves the id is a UUID in the
    // form uuidString writes.
    EXPECT_EQ(UUID::parse(*boot)->uuidString(), *boot);
    EXPECT_TRUE(desktop->accessibility().isProcessTrusted()) << "an EWMH window manager answers";
    EXPECT_EQ(desktop->windowServer().serverExecutablePath(), "/usr/bin/Xvfb");

    const auto before = spaceID(left, 0);
    // The second backend lives only for this statement. Had it started a record of its own instead
    // of taking up the existing one, the id checked next would have changed.
    EXPECT_EQ(X11Desktop::connect(clock, {.display = session->display(), .sessionBus = ""})
                  ->screens()
                  .displayUUID(left),
              desktop->screens().displayUUID(left));
    EXPECT_EQ(spaceID(left, 0), before) << "ids hold for the session, in every process";
    ASSERT_TRUE(session->restartWindowManager());
    // A different pid shows that the Dock entry follows the new window manager process and is not
    // remembered from the first lookup.
    EXPECT_NE(desktop->workspace()
                  .runningApplicationsWithBundleIdentifier(platform::dockBundleID)
                  .front()
                  .pid,
              docks.front().pid);
    EXPECT_NE(spaceID(left, 0), before) << "a new window manager starts a new session";
}

} // namespace
} // namespace wynfold::platform::x11
