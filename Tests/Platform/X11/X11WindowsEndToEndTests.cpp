// The X11 backend's windows on a real X server: the window list, Accessibility attributes and
// Desktops of real clients as wmctrl and xprop see them, and writes that the window manager
// carries out.
#include "Platform/Accessibility/AXNames.h"
#include "X11EndToEnd.h"

#include <gmock/gmock.h>

namespace wynfold::platform::x11 {
namespace {

using ::testing::ElementsAre;

// Monitor numbers as spaceID takes them. The workspace passed beside them counts from 0, so
// spaceID(right, 2) is the third workspace on the right monitor, and the tests count a window as
// being there once its left edge is at x 1280 or beyond.
constexpr std::uint32_t left = 1, right = 2;

// The helpers keep no state: listed() feeds element(), which feeds attribute(), and each call asks
// the backend again. That is what lets attribute() serve as the condition of a wait, at the price
// of walking the app's window list each time.
struct X11Windows : X11EndToEnd {
    std::optional<WindowListEntry> listed(std::uint32_t window) {
        const auto list =
            desktop->windowList().copyWindowList(WindowListQuery::includingWindow, window);
        // Anything but exactly one entry counts as not listed. The tests and helpers dereference
        // the result unchecked, so they may only pass a window that is known to be open.
        if (!list || list->size() != 1)
            return std::nullopt;
        return list->front();
    }

    AXElement element(std::uint32_t window) {
        // Accessibility is entered by process, not by window number: the window's pid gives the
        // application element, and its window list is searched for the element whose number
        // matches. An entry without a pid is looked up as pid 0.
        const auto pid = listed(window)->ownerPID.value_or(0);
        auto& accessibility = desktop->accessibility();
        const auto windows = as<AXElementList>(
            accessibility.copyAttributeValue(accessibility.applicationElement(pid), ax::windows)
                .value);
        for (const auto& candidate : windows.value_or(AXElementList{}))
            if (desktop->windowServer().windowNumber(candidate).second == window)
                return candidate;
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded and a placeholder element goes back to the caller, which carries on.
        ADD_FAILURE() << "the app does not list window " << window;
        return AXElement(0, 0);
    }

    template <class T> std::optional<T> attribute(std::uint32_t window, const char* name) {
        // A read that yields no T gives an empty optional, which compares unequal to any plain
        // value, so callers can compare the result directly and a failed read still fails the
        // expectation.
        return as<T>(desktop->accessibility().copyAttributeValue(element(window), name).value);
    }

    // The outer frame the backend reports, as the window list and as Accessibility give it.
    void expectFrameMatchesObservers(std::uint32_t window) {
        const auto observed = session->frame(window);
        // A failure here returns from this helper only; the calling test goes on with its next
        // statement.
        ASSERT_TRUE(observed);
        const auto bounds = *listed(window)->bounds;
        const Rect seen =
            Rect::make((*observed)[0], (*observed)[1], (*observed)[2], (*observed)[3]);
        // The outside observer may differ by one pixel on each value. The two readings of the
        // backend itself must agree exactly, hence the plain equality for position and size below.
        EXPECT_NEAR(bounds.minX(), seen.minX(), 1);
        EXPECT_NEAR(bounds.minY(), seen.minY(), 1);
        EXPECT_NEAR(bounds.width(), seen.width(), 1);
        EXPECT_NEAR(bounds.height(), seen.height(), 1);
        EXPECT_EQ(attribute<Point>(window, ax::position), bounds.origin);
        EXPECT_EQ(attribute<Size>(window, ax::size), bounds.size);
    }
};

TEST_F(X11Windows, TheInventoryListsTestWindowsWithTheirFramesWorkspacesAndPids) {
    // One client process opens both windows, so they share a pid. Find starts at x 1400, past
    // 1280, and on workspace 2, which is why its Desktop is expected to be spaceID(right, 2),
    // while Notes at x 100 belongs to spaceID(left, 0).
    const auto client =
        session->openClient({"--title", "Notes", "--role", "notes-main", "--geometry",
                             "500x400+100+120", "--window", "--title", "Find", "--type", "dialog",
                             "--geometry", "300x200+1400+100", "--desktop", "2"});
    ASSERT_TRUE(client);
    const auto notes = client->windows[0], find = client->windows[1];
    // xlogo sets no _NET_WM_PID; the server knows its process all the same.
    const auto logo = session->openProgram({"xlogo", "-geometry", "200x150+300+600"}, "XLogo");
    ASSERT_TRUE(logo);

    const auto list =
        desktop->windowList().copyWindowList(WindowListQuery::allExcludingDesktopElements, 0);
    ASSERT_TRUE(list);
    std::vector<std::uint32_t> numbers;
    for (const auto& entry : *list)
        numbers.push_back(*entry.number);
    // Only a superset is asked for, because the session may list other windows besides these
    // three.
    EXPECT_THAT(numbers, ::testing::IsSupersetOf({notes, find, *logo}));
    for (const auto window : {notes, find, *logo}) {
        SCOPED_TRACE(window);
        expectFrameMatchesObservers(window);
        EXPECT_EQ(listed(window)->layer, 0);
    }

    const auto observedPID = [&](std::uint32_t window) { return session->window(window)->pid; };
    EXPECT_EQ(listed(notes)->ownerPID, client->pid);
    EXPECT_EQ(listed(notes)->ownerPID, observedPID(notes));
    EXPECT_EQ(observedPID(*logo), 0) << "wmctrl finds no _NET_WM_PID on xlogo";
    const auto logoPID = listed(*logo)->ownerPID;
    ASSERT_TRUE(logoPID);
    // With no property to compare against, the pid is checked through the program it runs.
    EXPECT_EQ(desktop->workspace().executablePath(*logoPID), "/usr/bin/xlogo");

    // Workspaces: wmctrl's column, and the Desktop of that workspace on the window's monitor.
    EXPECT_EQ(session->window(notes)->workspace, 0);
    EXPECT_THAT(spacesOf(notes), ElementsAre(spaceID(left, 0)));
    EXPECT_EQ(session->window(find)->workspace, 2);
    EXPECT_THAT(spacesOf(find), ElementsAre(spaceID(right, 2)));
    EXPECT_EQ(listed(notes)->isOnScreen, true);
    EXPECT_EQ(listed(find)->isOnScreen, false) << "workspace 2 is not showing";

    EXPECT_EQ(attribute<std::string>(notes, ax::title), "Notes");
    EXPECT_EQ(attribute<std::string>(notes, ax::identifier), "notes-main");
    EXPECT_EQ(attribute<std::string>(notes, ax::subrole), ax::standardWindowSubrole);
    EXPECT_EQ(attribute<std::string>(find, ax::subrole), ax::dialogSubrole);
    // Notes reports its role as the identifier; a window without one must answer noValue, which is
    // a different result from the attributeUnsupported that refused writes give.
    EXPECT_EQ(desktop->accessibility().copyAttributeValue(element(*logo), ax::identifier).error,
              AXError::noValue);

    const auto app = desktop->workspace().runningApplication(client->pid);
    ASSERT_TRUE(app);
    EXPECT_EQ(app->bundleID, "wynfold-test-client") << "matched by StartupWMClass";
    EXPECT_EQ(app->localizedName, "Wynfold Test Client");
    EXPECT_EQ(app->icon, AppIcon{"wynfold-test-client"});
    EXPECT_EQ(desktop->workspace().applicationIcon("wynfold-test-client"),
              AppIcon{"wynfold-test-client"})
        << "the installed app's icon, as views ask for it";
    EXPECT_EQ(desktop->workspace().applicationIcon("XLogo"), std::nullopt) << "no entry names it";
    EXPECT_EQ(app->activationPolicy, ActivationPolicy::regular);
    EXPECT_TRUE(app->launchDate);
    const auto logoApp = desktop->workspace().runningApplication(*logoPID);
    EXPECT_EQ(logoApp->bundleID, "XLogo") << "no entry: the WM_CLASS class";
    EXPECT_EQ(logoApp->localizedName, "XLogo");
}

TEST_F(X11Windows, WritesMoveAndSizeTheOuterFrameAndChangeItsDesktop) {
    const auto client = session->openClient({"--title", "Editor", "--geometry", "500x400+100+120"});
    ASSERT_TRUE(client);
    const auto editor = client->windows[0];
    // This one handle is used for all the writes, through the move to another Desktop and the
    // minimizing, while the checks by window number look the element up anew.
    const auto handle = element(editor);

    EXPECT_EQ(desktop->accessibility().isAttributeSettable(handle, ax::position).value, true);
    EXPECT_EQ(desktop->accessibility().isAttributeSettable(handle, ax::size).value, true);
    ASSERT_EQ(desktop->accessibility().setAttributeValue(handle, ax::size, Size{640, 480}),
              AXError::success);
    ASSERT_EQ(desktop->accessibility().setAttributeValue(handle, ax::position, Point{200, 150}),
              AXError::success);
    // Success from the setters does not mean that the window has already changed, so the frame is
    // waited for. The tolerance of 0 demands the exact rectangle.
    EXPECT_TRUE(frameBecomes(editor, Rect::make(200, 150, 640, 480), 0))
        << "the outer frame lands exactly where it was asked to";

    // To workspace 3 of the right monitor: the workspace changes and the frame moves over.
    ASSERT_TRUE(desktop->windowServer().moveWindowsToManagedSpace(
        {static_cast<std::int32_t>(editor)}, spaceID(right, 2)));
    // Both the workspace and the left edge must have changed before the checks below read them,
    // since one can arrive before the other.
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        const auto observed = session->window(editor);
        return observed && observed->workspace == 2 && session->frame(editor)->at(0) >= 1280;
    }));
    EXPECT_THAT(spacesOf(editor), ElementsAre(spaceID(right, 2)));
    expectFrameMatchesObservers(editor);

    ASSERT_EQ(desktop->accessibility().setAttributeValue(handle, ax::minimized, true),
              AXError::success);
    EXPECT_TRUE(testing::X11Session::waitUntil(
        [&] { return attribute<bool>(editor, ax::minimized) == true; }));
    const auto hidden = session->observe({"xprop", "-id", std::to_string(editor), "_NET_WM_STATE"});
    // A failed xprop call becomes an empty text, in which the state is not found, so it fails the
    // test as a missing state does.
    EXPECT_NE(hidden.value_or("").find("_NET_WM_STATE_HIDDEN"), std::string::npos);
    ASSERT_EQ(desktop->accessibility().setAttributeValue(handle, ax::minimized, false),
              AXError::success);
    EXPECT_TRUE(testing::X11Session::waitUntil(
        [&] { return attribute<bool>(editor, ax::minimized) == false; }));
    // The editor is still on workspace 2 while workspace 0 is showing.
    EXPECT_EQ(session->workspaceState().second, 0) << "restoring it does not switch workspaces";

    // A zero width is refused as a bad value for a settable attribute, whereas the title cannot be
    // written at all, whatever the value.
    EXPECT_EQ(desktop->accessibility().setAttributeValue(handle, ax::size, Size{0, 100}),
              AXError::illegalArgument);
    EXPECT_EQ(desktop->accessibility().setAttributeValue(handle, ax::title, std::string("x")),
              AXError::attributeUnsupported);
}

TEST_F(X11Windows, AFixedSizeWindowRefusesSizesAndAnXtermMovesInCharacterSteps) {
    const auto fixed =
        session->openClient({"--title", "Fixed", "--geometry", "320x240+100+100", "--fixed-size"});
    ASSERT_TRUE(fixed);
    const auto fixedElement = element(fixed->windows[0]);
    EXPECT_EQ(desktop->accessibility().isAttributeSettable(fixedElement, ax::size).value, false);
    EXPECT_EQ(desktop->accessibility().setAttributeValue(fixedElement, ax::size, Size{400, 300}),
              AXError::attributeUnsupported);

    // The 80x24 here counts character columns and rows, unlike the pixel sizes given to the test
    // client.
    const auto terminal = session->openProgram({"xterm", "-geometry", "80x24+300+300"}, "XTerm");
    ASSERT_TRUE(terminal);
    const auto terminalElement = element(*terminal);
    EXPECT_EQ(desktop->accessibility().isAttributeSettable(terminalElement, ax::size).value, true);
    ASSERT_EQ(
        desktop->accessibility().setAttributeValue(terminalElement, ax::position, Point{400, 250}),
        AXError::success);
    // Read before the write, because the size it will land on is not known beforehand: the wait
    // below can only look for a change from this one.
    const Size before = *attribute<Size>(*terminal, ax::size);
    ASSERT_EQ(desktop->accessibility().setAttributeValue(terminalElement, ax::size, Size{703, 507}),
              AXError::success);
    ASSERT_TRUE(testing::X11Session::waitUntil(
        [&] { return attribute<Size>(*terminal, ax::size) != before; }));
    const Size landed = *attribute<Size>(*terminal, ax::size);
    EXPECT_NE(landed, (Size{703, 507})) << "the window manager keeps to whole characters";
    // The margins leave room for rounding to whole characters: widths from 691 to 715 and heights
    // from 487 to 527 pass.
    EXPECT_NEAR(landed.width, 703, 12);
    EXPECT_NEAR(landed.height, 507, 20);
    EXPECT_EQ(attribute<Point>(*terminal, ax::position), (Point{400, 250}));
    EXPECT_TRUE(frameBecomes(*terminal, Rect{{400, 250}, landed}, 1));
    EXPECT_EQ(
        desktop->workspace().runningApplication(listed(*terminal)->ownerPID.value_or(0))->bundleID,
        "debian-xterm");
}

} // namespace
} // namespace wynfold::platform::x11
