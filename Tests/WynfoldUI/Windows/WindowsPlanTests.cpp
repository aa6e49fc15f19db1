// The Windows page's decisions over plain states: the screens line and cards, the apps line,
// group headers, rows and the empty state of the list; the move panel's title, destinations,
// "already here" rule and the lines and buttons it shows.
#include "WynfoldUI/Windows/MovePanelPlan.h"
#include "WynfoldUI/Windows/WindowListPlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// Builds page states by hand, hands each to windowListPlan, movePanelPlan or destinationEntries,
// and compares the returned plan with literal text, ids and flags. display() and listed() make the
// parts, and twoScreens() joins them into a state ready to move a window, from which most of the
// move panel cases change only the fields they are about. The tests share no state, since each
// helper returns a fresh value. Counts, groups, selection and canRun are separate inputs that
// nothing here keeps in step, so a test that changes one sets the others it needs itself.
Display display(std::string name, std::uint64_t firstID, int desktops, bool builtIn = false,
                int current = 1) {
    // The id comes from the name ("Left" gives "Left-ID"), so two screens in one state need
    // different names to have different ids.
    Display made{.id = name + "-ID", .name = name, .isBuiltIn = builtIn};
    // Ids run on from firstID while the index starts at 1: display("Right", 21, 3) gives 21, 22
    // and 23 for Desktops 1 to 3. With `desktops` 0 the list stays empty, and a `current` outside
    // the range marks no Desktop as current.
    for (int index = 1; index <= desktops; ++index)
        made.desktops.push_back({.id = firstID + static_cast<std::uint64_t>(index) - 1,
                                 .displayID = made.id,
                                 .index = index,
                                 .isCurrent = index == current});
    return made;
}

// The location is fixed text, not worked out from `spaces`: a window listed on 12 still reads
// "Left · Desktop 1".
WindowsPageState::ListedWindow listed(std::uint32_t id, std::string appName, std::string label,
                                      std::vector<std::uint64_t> spaces = {11},
                                      bool onScreen = false) {
    return {.window = {.id = id,
                       .appName = appName,
                       .spaces = std::move(spaces),
                       .isOnScreen = onScreen},
            .label = std::move(label),
            .location = "Left · Desktop 1"};
}

// "Left" with Desktops 11–13, "Right" with 21–23; the Editor with two windows, Notes chosen.
WindowsPageState twoScreens() {
    // The totals are written out to match the parts: 3 + 3 Desktops, and one app with two windows.
    WindowsPageState state{.displays = {display("Left", 11, 3, true), display("Right", 21, 3)},
                           .desktopCount = 6,
                           .windowCount = 2,
                           .appCount = 1};
    state.groups = {
        {.id = "org.example.Editor",
         .appName = "Editor",
         .windows = {listed(1, "Editor", "Notes", {11}, true), listed(2, "Editor", "Window 2")}}};
    state.selectedWindowID = 1;
    // The selection is held apart from the groups, so a test can empty the list, or change the
    // selected window's spaces, without touching the other.
    state.selectedWindow = state.groups[0].windows[0];
    // 12 is Left's second Desktop while the selected window is on 11, so the starting state is a
    // real move and not "already here".
    state.destinationID = 12;
    state.canRun = true;
    return state;
}

TEST(WindowListPlan, ScreensShowEveryDesktopInTheCountButChipsForTheFirstEight) {
    const auto none = windowListPlan({});
    EXPECT_EQ(none.screensLine, "0 connected · 0 Desktops");
    EXPECT_TRUE(none.cards.empty());

    // Eleven Desktops pass the limit of eight chips, and Desktop 2 is the current one so that the
    // mark cannot be mistaken for a default on the first chip.
    WindowsPageState state{
        .displays = {display("Built-in Display", 1, 11, true, 2), display("Studio", 100, 1)},
        .desktopCount = 12};
    const auto plan = windowListPlan(state);
    EXPECT_EQ(plan.screensLine, "2 connected · 12 Desktops");
    ASSERT_EQ(plan.cards.size(), 2u);
    const auto& builtIn = plan.cards[0];
    EXPECT_EQ(builtIn.name, "Built-in Display");
    EXPECT_EQ(builtIn.symbol, "laptopcomputer");
    // ASSERT ends the test on a wrong size, before chips[7] is read below.
    ASSERT_EQ(builtIn.chips.size(), 8u) << "Desktops 9 to 11 have no chip";
    EXPECT_EQ(builtIn.chips[7].index, "8");
    EXPECT_EQ(builtIn.chips[0], (DesktopChipPlan{.id = 1, .index = "1", .toolTip = "Desktop 1"}));
    EXPECT_EQ(builtIn.chips[1],
              (DesktopChipPlan{
                  .id = 2, .index = "2", .isCurrent = true, .toolTip = "Desktop 2 · current"}));
    EXPECT_EQ(plan.cards[1].symbol, "display");
    EXPECT_EQ(plan.cards[1].chips.size(), 1u);
}

TEST(WindowListPlan, GroupsCountTheirWindowsAndRowsFollowTheSelectionAndTheBusyFlag) {
    auto state = twoScreens();
    state.groups.push_back(
        {.id = "pid:40", .appName = "tool", .windows = {listed(3, "tool", "x")}});
    // The apps line reads these totals, so they have to grow along with the added group.
    state.appCount = 2;
    state.windowCount = 3;
    auto plan = windowListPlan(state);
    EXPECT_EQ(plan.appsLine, "2 apps · 3 windows");
    ASSERT_EQ(plan.groups.size(), 2u);
    // The header counts its own group's windows: 2 here, although windowCount is 3.
    EXPECT_EQ(plan.groups[0].windowCount, "2 windows");
    EXPECT_EQ(plan.groups[1].windowCount, "1 window");
    EXPECT_FALSE(plan.emptyState);
    // `rows` refers into `plan`, so it must not be used after `plan` is assigned again below; the
    // later checks start from plan.groups.
    const auto& rows = plan.groups[0].rows;
    EXPECT_EQ(rows[0], (WindowRowPlan{.id = 1,
                                      .title = "Notes",
                                      .location = "Left · Desktop 1",
                                      .showsOnScreenDot = true,
                                      .selected = true,
                                      .enabled = true,
                                      .accessibleName = "Editor, Notes, Left · Desktop 1"}));
    EXPECT_FALSE(rows[1].selected);
    EXPECT_FALSE(rows[1].showsOnScreenDot) << "a window off screen has no dot";

    // Busy disables the rows of every group, not just the one holding the selection.
    state.isBusy = true;
    plan = windowListPlan(state);
    EXPECT_FALSE(plan.groups[0].rows[0].enabled);
    EXPECT_FALSE(plan.groups[1].rows[0].enabled);
}

TEST(WindowListPlan, TheScreensAndAppsLinesKeepThePluralForEveryCountTheHeadersChooseByCount) {
    const struct {
        std::size_t screens;
        std::int64_t desktops;
        std::int64_t apps;
        std::int64_t windows;
        const char* screensLine;
        const char* appsLine;
    } cases[] = {
        {0, 0, 0, 0, "0 connected · 0 Desktops", "0 apps · 0 windows"},
        {1, 1, 1, 1, "1 connected · 1 Desktops", "1 apps · 1 windows"},
        {2, 5, 2, 3, "2 connected · 5 Desktops", "2 apps · 3 windows"},
    };
    for (const auto& example : cases) {
        WindowsPageState state{.desktopCount = example.desktops,
                               .windowCount = example.windows,
                               .appCount = example.apps};
        // These screens have no Desktops of their own, so the number in the line can only come
        // from desktopCount: the last case has two empty screens and still reads "5 Desktops".
        for (std::size_t screen = 0; screen < example.screens; ++screen)
            state.displays.push_back(display("Screen " + std::to_string(screen), 10 * screen, 0));
        const auto plan = windowListPlan(state);
        EXPECT_EQ(plan.screensLine, example.screensLine);
        EXPECT_EQ(plan.appsLine, example.appsLine);
    }

    // 11 is there because it ends in 1 and must still take the plural.
    for (const auto& [windows, header] :
         {std::pair{1, "1 window"}, std::pair{2, "2 windows"}, std::pair{11, "11 windows"}}) {
        WindowsPageState state{.windowCount = windows, .appCount = 1};
        state.groups.push_back({.id = "org.example.Editor", .appName = "Editor"});
        for (int window = 1; window <= windows; ++window)
            state.groups[0].windows.push_back(
                listed(static_cast<std::uint32_t>(window), "Editor", "Notes"));
        EXPECT_EQ(windowListPlan(state).groups[0].windowCount, header);
    }
}

TEST(WindowListPlan, TheEmptyStateSaysWhetherTheSearchFoundNothing) {
    // The search is not trimmed: a single space already counts as a search and gets the "No
    // matching windows" text.
    const struct {
        std::string search;
        EmptyContent expected;
    } cases[] = {
        {"", {"macwindow", "No windows found", "Open an app window, then refresh the list."}},
        {"x",
         {"magnifyingglass", "No matching windows", "Try a different app name or window title."}},
        {" ",
         {"magnifyingglass", "No matching windows", "Try a different app name or window title."}},
    };
    for (const auto& example : cases) {
        // No groups are added, so the list is empty although the totals say four windows; only the
        // search text tells the cases apart.
        WindowsPageState state{.windowCount = 4, .appCount = 2, .search = example.search};
        const auto plan = windowListPlan(state);
        // The optional is dereferenced on the next line, so a missing empty state has to end the
        // test here.
        ASSERT_TRUE(plan.emptyState) << "“" << example.search << "”";
        EXPECT_EQ(*plan.emptyState, example.expected) << "“" << example.search << "”";
        EXPECT_EQ(plan.appsLine, "2 apps · 4 windows") << "the counts ignore the search";
    }
}

TEST(MovePanelPlan, TwoScreensOfThreeDesktopsGiveSevenDestinations) {
    const auto plan = movePanelPlan(twoScreens());
    // One entry without an id comes first, then each screen's Desktops in order: 1 + 2 × 3 = 7.
    const std::vector<DestinationEntry> expected{
        {"Choose a Desktop", std::nullopt}, {"Left · Desktop 1", 11},  {"Left · Desktop 2", 12},
        {"Left · Desktop 3", 13},           {"Right · Desktop 1", 21}, {"Right · Desktop 2", 22},
        {"Right · Desktop 3", 23}};
    EXPECT_EQ(plan.destinations, expected);
    // This is a position in `destinations`, not a Desktop id: 12 stands at 2, after the
    // placeholder at 0 and 11 at 1.
    EXPECT_EQ(plan.chosenDestination, 2u);
    EXPECT_EQ(plan.title, "Editor");
    EXPECT_EQ(plan.subtitle, "Notes");
    EXPECT_TRUE(plan.moveEnabled);
    EXPECT_TRUE(plan.destinationEnabled);
    EXPECT_FALSE(plan.showsAlreadyHere || plan.showsAccessBlock || plan.showsUnavailableLine ||
                 plan.showsCancel);

    auto state = twoScreens();
    state.destinationID = 99;
    EXPECT_EQ(movePanelPlan(state).chosenDestination, 0u)
        << "a Desktop no screen has reads as no choice";
    // Without screens the placeholder remains, so position 0 is valid even then.
    EXPECT_EQ(destinationEntries({}).size(), 1u);
}

TEST(MovePanelPlan, AlreadyHereWhenTheWindowIsOnTheDestinationAlone) {
    // The window's Desktops are compared as a whole list with a list of the destination, which is
    // empty when there is none.
    const struct {
        std::vector<std::uint64_t> spaces;
        std::optional<std::uint64_t> destination;
        bool alreadyHere;
    } cases[] = {
        {{12}, 12, true},
        {{12}, 13, false},
        {{12, 21}, 12, false},    // on two Desktops: never already here
        {{}, std::nullopt, true}, // on no Desktop with no destination: both lists empty
        {{11}, std::nullopt, false},
        {{}, 12, false},
    };
    for (const auto& example : cases) {
        auto state = twoScreens();
        state.selectedWindow->window.spaces = example.spaces;
        state.destinationID = example.destination;
        EXPECT_EQ(movePanelPlan(state).showsAlreadyHere, example.alreadyHere)
            << ::testing::PrintToString(example.spaces) << " to "
            << ::testing::PrintToString(example.destination);
    }
    // With no window and no destination both sides would be empty, as in the fourth case above,
    // yet the line must stay hidden because nothing is selected.
    auto none = twoScreens();
    none.selectedWindowID.reset();
    none.selectedWindow.reset();
    none.destinationID.reset();
    none.canRun = false;
    const auto plan = movePanelPlan(none);
    EXPECT_EQ(plan.title, "Choose a window");
    EXPECT_FALSE(plan.subtitle);
    EXPECT_FALSE(plan.showsAlreadyHere) << "no window, no line";
    EXPECT_FALSE(plan.moveEnabled);
    EXPECT_EQ(plan.chosenDestination, 0u);
}

TEST(MovePanelPlan, FollowsTheChosenWindowWhileTheModelListsItWhateverTheSearchShows) {
    auto state = twoScreens();
    state.search = "Spreadsheet";
    // Stands for a search that matches nothing: the rows go, while selectedWindow stays set.
    state.groups.clear();
    auto plan = movePanelPlan(state);
    EXPECT_EQ(plan.title, "Editor");
    EXPECT_EQ(plan.subtitle, "Notes");
    EXPECT_TRUE(plan.moveEnabled) << "the search hides the row, not the window";

    // 11 is the Desktop the selected window is already on.
    state.destinationID = 11;
    state.canRun = false;
    plan = movePanelPlan(state);
    EXPECT_TRUE(plan.showsAlreadyHere);
    EXPECT_FALSE(plan.moveEnabled);

    // Gone from the model's windows, it is no longer chosen.
    state.selectedWindow.reset();
    // selectedWindowID is still 1 here, so the title and subtitle depend on selectedWindow and not
    // on the id.
    plan = movePanelPlan(state);
    EXPECT_EQ(plan.title, "Choose a window");
    EXPECT_FALSE(plan.subtitle);
    EXPECT_FALSE(plan.showsAlreadyHere);
}

TEST(MovePanelPlan, BusyAccessAndMovementDecideTheLinesAndButtons) {
    auto state = twoScreens();
    state.isBusy = true;
    state.canRun = false;
    auto plan = movePanelPlan(state);
    EXPECT_TRUE(plan.showsCancel) << "a move or its undo runs";
    EXPECT_FALSE(plan.destinationEnabled);
    EXPECT_FALSE(plan.moveEnabled);

    // isBusy is still true, so restoreRunning alone takes the Cancel button away.
    state.restoreRunning = true;
    EXPECT_FALSE(movePanelPlan(state).showsCancel) << "a restore is stopped elsewhere";

    // Starting afresh drops the busy and restore flags, so only the two flags below can bring up
    // the lines.
    state = twoScreens();
    state.hasAccessibility = false;
    state.desktopBackendAvailable = false;
    plan = movePanelPlan(state);
    EXPECT_TRUE(plan.showsAccessBlock);
    EXPECT_TRUE(plan.showsUnavailableLine) << "both lines show together";
}

} // namespace
} // namespace wynfold::ui
