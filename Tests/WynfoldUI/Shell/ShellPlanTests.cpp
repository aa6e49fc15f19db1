// The menu bar's enabled rules, the status footer and the main window's decisions, derived from
// plain shell states.
#include "WynfoldUI/Shell/CommandPlan.h"
#include "WynfoldUI/Shell/FooterPlan.h"
#include "WynfoldUI/Shell/WindowPlan.h"

#include <gtest/gtest.h>
#include <map>

namespace wynfold::ui {
namespace {

// Whether each menu-bar command with an enabled rule is enabled in a changed idle state.
using Enabled = std::map<Command, bool>;
// Runs `change` on a new default `ShellState`, so nothing leaks from one call to the next, and
// asks `commandState` about each command listed below. `change` is a plain function pointer, so
// the lambdas passed in cannot capture anything.
Enabled enabled(void (*change)(ShellState&)) {
    ShellState state;
    change(state);
    Enabled states;
    // A command belongs in the result only if it is listed here. The whole-map comparisons below
    // check keys as well as values, so a command added here also needs an entry in both expected
    // maps, and `at` throws for one that is left out.
    for (const auto command :
         {Command::checkForUpdates, Command::settings, Command::newSetup, Command::sendFeedback,
          Command::setupGuide, Command::windowAccessHelp, Command::refreshWindows,
          Command::undoLastMove, Command::cancelMove})
        states[command] = commandState(command, state).enabled;
    return states;
}

TEST(CommandPlan, EachCommandHasItsEnabledRule) {
    const auto idle = enabled([](ShellState&) {});
    EXPECT_EQ(idle, (Enabled{{Command::checkForUpdates, false}, // no update service here
                             {Command::settings, true},
                             {Command::newSetup, true},
                             {Command::sendFeedback, true},
                             {Command::setupGuide, true},
                             {Command::windowAccessHelp, true},
                             {Command::refreshWindows, true},
                             {Command::undoLastMove, false},
                             {Command::cancelMove, false}}));
    // Several fields change together, so this shows the combined outcome and not which field
    // blocks which command. Against the idle map, `newSetup`, `setupGuide` and `refreshWindows`
    // turn off and `cancelMove` turns on.
    const auto busy = enabled([](ShellState& state) {
        state.isBusy = true;
        // With a snapshot present, `undoLastMove` cannot be off merely for lack of something to
        // undo. `canCheckForUpdates` below does the same for `checkForUpdates`.
        state.hasUndoSnapshot = true;
        state.canSaveSetup = false;
        state.workspaceBusyForUpdate = true;
        state.canCheckForUpdates = true;
    });
    EXPECT_EQ(busy, (Enabled{{Command::checkForUpdates, false},
                             {Command::settings, true},
                             {Command::newSetup, false},
                             {Command::sendFeedback, true},
                             {Command::setupGuide, false},
                             {Command::windowAccessHelp, true},
                             {Command::refreshWindows, false},
                             {Command::undoLastMove, false},
                             {Command::cancelMove, true}}));
    // The counterpart of the busy case: a snapshot alone, in an otherwise idle state, is enough to
    // enable the undo.
    EXPECT_TRUE(
        enabled([](ShellState& state) { state.hasUndoSnapshot = true; }).at(Command::undoLastMove));
    EXPECT_TRUE(enabled([](ShellState& state) {
                    state.canCheckForUpdates = true;
                }).at(Command::checkForUpdates));
    // An update waiting to restart overrides `canCheckForUpdates`, which by itself enabled the
    // command just above.
    EXPECT_FALSE(enabled([](ShellState& state) {
                     state.canCheckForUpdates = true;
                     state.updateWaitingToRestart = true;
                 }).at(Command::checkForUpdates));
    const auto guide = enabled([](ShellState& state) { state.guidePresented = true; });
    EXPECT_FALSE(guide.at(Command::newSetup))
        << "not while the guide is shown, even when a save could run";
    // `canShowSettings` governs more than its name says: clearing it also turns off
    // `sendFeedback`, while `windowAccessHelp` stays on.
    const auto sheet = enabled([](ShellState& state) { state.canShowSettings = false; });
    EXPECT_FALSE(sheet.at(Command::settings));
    EXPECT_FALSE(sheet.at(Command::sendFeedback));
    EXPECT_TRUE(sheet.at(Command::windowAccessHelp));
}

// Each row compares a whole `FooterPlan`. A field the row leaves out must still have its default,
// so a row also checks what the footer does not show.
TEST(FooterPlan, IndicatorStatusAndButtonsFollowTheState) {
    RestoreResult result;
    result.total = 3;
    result.restored = 3;
    const struct {
        const char* name;
        // The result comes in as a parameter because a lambda stored as a function pointer cannot
        // capture the local `result`.
        void (*change)(ShellState&, const RestoreResult&);
        FooterPlan plan;
    } cases[] = {
        {"idle", [](ShellState&, const RestoreResult&) {}, {.status = "Ready."}},
        {"guide never finished",
         [](ShellState& state, const RestoreResult&) { state.guideCompleted = false; },
         {.status = "Ready.",
          .accessItem = FooterPlan::AccessItem::finishSetup,
          .finishSetupEnabled = true}},
        {"busy without access",
         [](ShellState& state, const RestoreResult& held) {
             // Everything competes at once: a move runs, access is missing and a finished result
             // is the last status. The spinner wins over the missing-access dot, the access text
             // replaces the summary, and no result links show.
             state.isBusy = true;
             state.hasAccessibility = false;
             state.restoreResult = held;
             state.lastStatus = held.summary();
         },
         {.indicator = FooterPlan::Indicator::spinner,
          .status = "Allow window access to move and restore your windows.",
          .accessItem = FooterPlan::AccessItem::allowWindowAccess,
          .showsStop = true}},
        {"a restore just ended",
         [](ShellState& state, const RestoreResult& held) {
             // The links appear while `lastStatus` equals the summary of the stored result. The
             // row names no status, so the plan must leave it at its default and not repeat the
             // summary.
             state.restoreResult = held;
             state.lastStatus = held.summary();
         },
         {.showsResultLinks = true}},
        {"a restore stopped before any window",
         [](ShellState& state, const RestoreResult& held) {
             // Works on a copy because `held` is const and shared by the rows. The summary is
             // taken after the edits, so `lastStatus` matches the stored result: 0 of 3 restored,
             // cancelled.
             auto stopped = held;
             stopped.restored = 0;
             stopped.cancelled = true;
             state.restoreResult = stopped;
             state.lastStatus = stopped.summary();
         },
         {.showsResultLinks = true}},
        {"another status since the restore",
         [](ShellState& state, const RestoreResult& held) {
             // The result is still stored, but `lastStatus` no longer equals its summary, so the
             // links give way to the newer text.
             state.restoreResult = held;
             state.lastStatus = "Setup renamed.";
         },
         {.status = "Setup renamed."}},
        {"the result without access",
         [](ShellState& state, const RestoreResult& held) {
             // Missing access hides the result links even when idle. Compared with the busy row,
             // the dot replaces the spinner and there is no stop button.
             state.hasAccessibility = false;
             state.restoreResult = held;
             state.lastStatus = held.summary();
         },
         {.indicator = FooterPlan::Indicator::missingAccessDot,
          .status = "Allow window access to move and restore your windows.",
          .accessItem = FooterPlan::AccessItem::allowWindowAccess}},
        {"busy, guide offered",
         [](ShellState& state, const RestoreResult&) {
             state.isBusy = true;
             state.guideCompleted = false;
             state.lastStatus = "Moving Editor…";
         },
         {.indicator = FooterPlan::Indicator::spinner,
          .status = "Moving Editor…",
          .accessItem = FooterPlan::AccessItem::finishSetup,
          .showsStop = true}},
    };
    for (const auto& example : cases) {
        ShellState state;
        example.change(state, result);
        EXPECT_EQ(footerPlan(state), example.plan) << example.name;
    }
}

TEST(FooterPlan, UndoUpdateOnHomeAndSetupsAndUndoMoveElsewhere) {
    ShellState state;
    state.setupUpdateToUndo = "Work";
    state.hasUndoSnapshot = true;
    // Both kinds of undo are available throughout the loop, so only the selected page decides
    // which one is offered.
    const std::pair<AppSection, FooterPlan::UndoItem> pages[] = {
        {AppSection::home, FooterPlan::UndoItem::undoUpdate},
        {AppSection::setups, FooterPlan::UndoItem::undoUpdate},
        {AppSection::windows, FooterPlan::UndoItem::undoMove},
        {AppSection::activity, FooterPlan::UndoItem::undoMove},
        {AppSection::settings, FooterPlan::UndoItem::undoMove}};
    for (const auto& [page, item] : pages) {
        state.selectedSection = page;
        EXPECT_EQ(footerPlan(state).undoItem, item) << sectionTitle(page);
    }
    state.selectedSection = AppSection::home;
    const auto plan = footerPlan(state);
    EXPECT_TRUE(plan.undoEnabled);
    EXPECT_EQ(plan.undoToolTip,
              "Restore the previous saved composition of Work. Your windows stay in place.");
    EXPECT_EQ(plan.undoAccessibleName, "Undo update to Work");
    // A pending review disables the undo but keeps the update as its item, although a move
    // snapshot is also there.
    state.hasRestoreReview = true;
    EXPECT_EQ(footerPlan(state).undoItem, FooterPlan::UndoItem::undoUpdate)
        << "shown disabled, and no undo of the move instead";
    EXPECT_FALSE(footerPlan(state).undoEnabled);
    // With no update left, Home falls back to the move undo, since `hasUndoSnapshot` is still set.
    // The review is cleared first, so that the disabled state comes from `isBusy`.
    state.setupUpdateToUndo.reset();
    state.hasRestoreReview = false;
    state.isBusy = true;
    EXPECT_EQ(footerPlan(state).undoItem, FooterPlan::UndoItem::undoMove);
    EXPECT_FALSE(footerPlan(state).undoEnabled);
}

TEST(WindowPlan, TheGuideShowsOverEveryPageButSettings) {
    ShellState state;
    state.guidePresented = true;
    for (const auto page :
         {AppSection::home, AppSection::setups, AppSection::windows, AppSection::activity}) {
        state.selectedSection = page;
        EXPECT_EQ(windowContent(state), WindowContent::guide) << sectionTitle(page);
    }
    // `guidePresented` is still true here: Settings opens in the main view over a running guide,
    // and the sidebar swaps its sections for a way back.
    state.selectedSection = AppSection::settings;
    EXPECT_EQ(windowContent(state), WindowContent::mainView);
    const auto sidebar = sidebarPlan(state);
    EXPECT_TRUE(sidebar.showsBackToGuide);
    EXPECT_TRUE(sidebar.sections.empty());
    EXPECT_TRUE(sidebar.settings.selected);
    state.guidePresented = false;
    EXPECT_EQ(windowContent(state), WindowContent::mainView);
}

TEST(WindowPlan, SidebarHeaderAndPage) {
    ShellState state;
    // Sections are read by position: index 1 is Setups and index 2 is Windows. Reordering the
    // sidebar means changing these indexes.
    EXPECT_FALSE(sidebarPlan(state).sections[1].badge) << "no badge without setups";
    std::vector<SavedSetup> setups;
    for (int index = 0; index < 12; ++index)
        setups.push_back({.id = UUID::random(), .name = "Setup " + std::to_string(index)});
    state.setups = std::move(setups);
    state.selectedSection = AppSection::windows;
    // The plan is a value computed from the state at this moment, so later changes to `state` need
    // a new `sidebarPlan` call.
    auto sidebar = sidebarPlan(state);
    EXPECT_EQ(sidebar.sections[1], (SidebarRow{.section = AppSection::setups,
                                               .title = "Setups",
                                               .symbol = "square.stack.3d.up",
                                               .badge = "12"}));
    EXPECT_TRUE(sidebar.sections[2].selected);
    EXPECT_EQ(page(state), Page::windows);
    EXPECT_EQ(headerPlan(state), (HeaderPlan{.title = "Windows"}));

    state.selectedSection = AppSection::settings;
    EXPECT_EQ(headerPlan(state), (HeaderPlan{.title = "Settings", .showsRefresh = false}));
    // Settings has its own row outside `sections`, so selecting it must leave every section row
    // unselected.
    for (const auto& row : sidebarPlan(state).sections)
        EXPECT_FALSE(row.selected);
    EXPECT_TRUE(sidebarPlan(state).settings.selected);
    state.selectedSection = AppSection::activity;
    EXPECT_EQ(page(state), Page::activity);
    EXPECT_EQ(headerPlan(state).title, "Activity");
    // Restore details replace the page while `selectedSection` stays on Activity.
    state.hasRestoreDetails = true;
    EXPECT_EQ(page(state), Page::restoreDetails);
    state.isBusy = true;
    EXPECT_FALSE(headerPlan(state).refreshEnabled);
    state.canShowSettings = false;
    EXPECT_FALSE(sidebarPlan(state).settings.enabled);
}

TEST(WindowPlan, TheSimulatedDesktopsWindowSaysSoInItsTitle) {
    EXPECT_EQ(mainWindowTitle("X11/EWMH"), "Wynfold");
    EXPECT_EQ(mainWindowTitle("simulated"), "Simulated desktop");
}

// `std::nullopt` stands for no section to switch to, as opposed to an explicit return to Home.
TEST(WindowPlan, ClosingTheWindowReturnsHomeOnlyWhenNothingIsOpenOrRunning) {
    ShellState state;
    state.selectedSection = AppSection::windows;
    EXPECT_EQ(sectionAfterWindowCloses(state), AppSection::home);
    state.isBusy = true;
    EXPECT_EQ(sectionAfterWindowCloses(state), std::nullopt);
    // Cleared so that the last check depends on `canShowSettings` alone.
    state.isBusy = false;
    state.canShowSettings = false; // an editor, a review or the access help is open
    EXPECT_EQ(sectionAfterWindowCloses(state), std::nullopt);
}

} // namespace
} // namespace wynfold::ui
