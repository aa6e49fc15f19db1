// The tray menu's rows, labels and enabled rules, derived from plain shell states.
#include "WynfoldUI/Shell/TrayMenuPlan.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

const UUID work = *UUID::parse("11111111-1111-1111-1111-111111111111");
const UUID home = *UUID::parse("22222222-2222-2222-2222-222222222222");

ShellState idle(std::vector<ShellState::Setup> setups = {}) {
    ShellState state;
    std::vector<SavedSetup> saved;
    for (auto& setup : setups)
        saved.push_back({.id = setup.id, .name = std::move(setup.name)});
    state.setups = std::move(saved);
    return state;
}

// A command row as the command table shows it in `state`.
TrayRow shown(const TrayRow& row, const ShellState& state) {
    if (row.kind != TrayRow::Kind::command)
        return row;
    const auto command = commandState(row.command, state);
    return {.title = command.title, .symbol = command.symbol, .enabled = command.enabled};
}

// The rows in `state` as "title" with markers: "—" a separator, "(text)" a plain row, "[x]"
// disabled, "✓" the checkmark, "▸" a submenu with its items.
std::vector<std::string> outline(const ShellState& state) {
    std::vector<std::string> lines;
    for (const auto& planned : trayMenuRows(state)) {
        const auto row = shown(planned, state);
        std::string line;
        switch (row.kind) {
        case TrayRow::Kind::separator:
            line = "—";
            break;
        case TrayRow::Kind::text:
            line = "(" + row.title + ")";
            break;
        case TrayRow::Kind::submenu: {
            line = "▸ " + row.title + ":";
            for (const auto& item : row.rows)
                line += " " + shown(item, state).title;
            break;
        }
        case TrayRow::Kind::command:
        case TrayRow::Kind::setup:
            line = row.title;
            if (row.symbol == "checkmark")
                line += " ✓";
            break;
        }
        if (!row.enabled && row.kind != TrayRow::Kind::text && row.kind != TrayRow::Kind::separator)
            line = "[" + line + "]";
        lines.push_back(line);
    }
    return lines;
}

using Lines = std::vector<std::string>;
const Lines foot = {"—", "Settings…",   "[Check for updates…]", "Send feedback…",
                    "—", "Quit Wynfold"};

Lines with(Lines head) {
    head.insert(head.end(), foot.begin(), foot.end());
    return head;
}

TEST(TrayMenuPlan, TheSetupSectionFollowsTheSavedSetupsAndTheCurrentOne) {
    auto oneWithoutID = idle({{work, "Work"}});
    oneWithoutID.currentSetupID = work; // resolved: the only setup is current
    auto goneID = idle({{work, "Work"}, {home, "Home"}});
    auto twoWithCurrent = goneID;
    twoWithCurrent.currentSetupID = home;
    auto notice = twoWithCurrent;
    notice.menuBarNotice = "Updated Home · 3 windows";
    notice.setupUpdateToUndo = "Home";
    auto emptyWithNotice = idle();
    emptyWithNotice.menuBarNotice = "Updated Home · 3 windows";
    emptyWithNotice.setupUpdateToUndo = "Home";

    const struct {
        const char* name;
        ShellState state;
        Lines rows;
    } cases[] = {
        {"no setup", idle(), with({"Open Wynfold", "—", "(Your saved setups will appear here)"})},
        {"no setup, even with a notice and an undo", emptyWithNotice,
         with({"Open Wynfold", "—", "(Your saved setups will appear here)"})},
        {"one setup, current by default", oneWithoutID,
         with({"Open Wynfold", "—", "Work ✓", "—", "Update “Work”…"})},
        {"current id of a deleted setup", goneID,
         with({"Open Wynfold", "—", "Work", "Home", "—",
               "▸ Update setup from current windows: Work Home"})},
        {"two setups with a current one", twoWithCurrent,
         with({"Open Wynfold", "—", "Work", "Home ✓", "—", "Update “Home”…",
               "▸ Update another setup: Work Home"})},
        {"an update to undo and its notice", notice,
         with({"Open Wynfold", "—", "Work", "Home ✓", "—", "Update “Home”…",
               "▸ Update another setup: Work Home", "Undo update to “Home”",
               "(Updated Home · 3 windows)"})},
    };
    for (const auto& example : cases)
        EXPECT_EQ(outline(example.state), example.rows) << example.name;
}

// `count` setups named "1", "2", …, the one numbered `current` the current one.
ShellState numberedSetups(int count, int current) {
    std::vector<ShellState::Setup> setups;
    for (int index = 1; index <= count; ++index)
        setups.push_back({UUID::random(), std::to_string(index)});
    auto state = idle(setups);
    state.currentSetupID = setups[static_cast<std::size_t>(current - 1)].id;
    return state;
}

// "from" to "to", the current one marked.
Lines numbered(int from, int to, int current) {
    Lines lines;
    for (int index = from; index <= to; ++index)
        lines.push_back(std::to_string(index) + (index == current ? " ✓" : ""));
    return lines;
}

TEST(TrayMenuPlan, ManySetupsListARunThatHoldsTheCurrentOneInItsPlaceThenAllSetups) {
    auto state = numberedSetups(30, 28);
    Lines expected{"Open Wynfold", "—"};
    const auto listed = numbered(6, 30, 28);
    expected.insert(expected.end(), listed.begin(), listed.end());
    std::string submenu = "▸ Update another setup:";
    for (int index = 6; index <= 30; ++index)
        submenu += " " + std::to_string(index);
    submenu += " All setups…";
    expected.insert(expected.end(), {"All setups…", "—", "Update “28”…", submenu});
    EXPECT_EQ(outline(state), with(expected)) << "the last ones, as the list ends there";

    const struct {
        int current;
        std::size_t room;
        Lines listed;
    } cases[] = {
        {4, listedSetupLimit, numbered(1, 25, 4)},
        {25, listedSetupLimit, numbered(1, 25, 25)},
        {26, listedSetupLimit, numbered(6, 30, 26)},
        {4, 10, numbered(1, 10, 4)},
        {15, 10, numbered(10, 19, 15)},
        {29, 10, numbered(21, 30, 29)},
        {15, 1, numbered(15, 15, 15)},
        {15, 0, numbered(15, 15, 15)},
    };
    for (const auto& example : cases) {
        state = numberedSetups(30, example.current);
        const auto rows = trayMenuRows(state, example.room);
        Lines shown;
        for (const auto& row : rows)
            if (row.kind == TrayRow::Kind::setup)
                shown.push_back(row.title + (row.symbol ? " ✓" : ""));
        EXPECT_EQ(shown, example.listed)
            << "current " << example.current << ", room for " << example.room;
    }
}

TEST(TrayMenuPlan, AShortScreenListsFewerSetupsSoThatTheMenuKeepsOneColumn) {
    const auto state = numberedSetups(29, 27);
    const auto full = trayMenuRows(state);
    const auto fullHeight = trayMenuHeight(full);
    // 29 setups at twice the size on a screen 1,200 pixels tall: 600 beside a 24-pixel panel.
    const struct {
        int height;
        std::size_t setups;
    } cases[] = {
        {fullHeight, listedSetupLimit},
        {fullHeight - 1, listedSetupLimit - 1},
        {576, 10},
        {0, 1},
    };
    for (const auto& example : cases) {
        const auto rows = trayMenuRowsWithin(state, example.height);
        const auto listed = std::ranges::count(rows, TrayRow::Kind::setup, &TrayRow::kind);
        EXPECT_EQ(static_cast<std::size_t>(listed), example.setups) << example.height;
        if (example.setups > 1) {
            EXPECT_LE(trayMenuHeight(rows), example.height);
        }
        EXPECT_NE(std::ranges::find(rows, Command::showAllSetups, &TrayRow::command), rows.end())
            << "the rest are a click away";
        const auto current =
            std::ranges::find(rows, std::optional<std::string>("checkmark"), &TrayRow::symbol);
        ASSERT_NE(current, rows.end());
        EXPECT_EQ(current->title, "27");
    }
}

TEST(TrayMenuPlan, RestoringAndBusyStatesReplaceTheSetupSection) {
    auto restoring = idle({{work, "Work"}});
    restoring.isBusy = true;
    restoring.restoreProgress = RestoreProgress{.name = "Work", .total = 12};
    auto counting = restoring;
    counting.restoreProgress->preparation.reset();
    counting.restoreProgress->completed = 3;
    auto reviewing = restoring;
    reviewing.hasRestoreReview = true;
    auto moving = idle({{work, "Work"}});
    moving.isBusy = true;
    moving.lastStatus = "Moving Editor…";
    moving.currentSetupID = work;
    moving.canUpdateSetupFromMenu = false;
    auto noAccess = idle({{work, "Work"}});
    noAccess.hasAccessibility = false;
    noAccess.currentSetupID = work;
    noAccess.canUpdateSetupFromMenu = false;

    const struct {
        const char* name;
        ShellState state;
        Lines rows;
    } cases[] = {
        {"restore preparing", restoring,
         with({"Open Wynfold", "—", "Applying “Work”…", "(Finding apps…)", "Stop restore"})},
        {"restore counting windows", counting,
         with({"Open Wynfold", "—", "Applying “Work”…", "(3 of 12 windows checked)",
               "Stop restore"})},
        {"review pending", reviewing,
         with({"Open Wynfold", "—", "Review “Work” to continue…", "(Finding apps…)",
               "Stop restore"})},
        {"a test move runs", moving,
         with({"Open Wynfold", "—", "(Moving Editor…)", "[Work ✓]", "—", "[Update “Work”…]"})},
        {"no window access", noAccess,
         with({"Open Wynfold", "—", "Allow window access…", "[Work ✓]", "—", "[Update “Work”…]"})},
    };
    for (const auto& example : cases)
        EXPECT_EQ(outline(example.state), example.rows) << example.name;
}

TEST(TrayMenuPlan, SetupRowsNeedEveryConditionOfARestore) {
    const std::pair<const char*, void (*)(ShellState&)> blockers[] = {
        {"busy", [](ShellState& state) { state.isBusy = true; }},
        {"no access", [](ShellState& state) { state.hasAccessibility = false; }},
        {"no Desktop movement", [](ShellState& state) { state.desktopBackendAvailable = false; }},
        {"guide shown", [](ShellState& state) { state.guidePresented = true; }},
        {"editor open", [](ShellState& state) { state.hasSetupEditor = true; }},
    };
    const auto setupRow = [](const ShellState& state) {
        for (const auto& row : trayMenuRows(state))
            if (row.kind == TrayRow::Kind::setup)
                return row;
        return TrayRow{};
    };
    auto state = idle({{work, "Work"}});
    EXPECT_TRUE(setupRow(state).enabled);
    EXPECT_EQ(setupRow(state).setupID, work);
    for (const auto& [name, block] : blockers) {
        auto blocked = state;
        block(blocked);
        EXPECT_FALSE(setupRow(blocked).enabled) << name;
    }
}

TEST(TrayMenuPlan, TheCurrentSetupReadsAsActiveAndTheFootFollowsItsRules) {
    auto state = idle({{work, "Work"}, {home, "Home"}});
    state.currentSetupID = work;
    const auto rows = trayMenuRows(state);
    EXPECT_EQ(rows[2].accessibleName, "Work, active setup");
    EXPECT_EQ(rows[3].accessibleName, "Home");

    state.canShowSettings = false;
    state.canCheckForUpdates = true;
    state.workspaceBusyForUpdate = true;
    const auto find = [&](const std::string& title) {
        for (const auto& row : trayMenuRows(state))
            if (shown(row, state).title == title)
                return shown(row, state);
        return TrayRow{};
    };
    EXPECT_FALSE(find("Settings…").enabled);
    EXPECT_FALSE(find("Send feedback…").enabled);
    EXPECT_FALSE(find("Check for updates…").enabled);
    state.workspaceBusyForUpdate = false;
    state.canShowSettings = true;
    const auto checkForUpdates = [&] {
        const auto rows = trayMenuRows(state);
        return shown(rows[rows.size() - 4], state);
    };
    EXPECT_EQ(checkForUpdates().title, "Check for updates…");
    EXPECT_TRUE(checkForUpdates().enabled);
    state.updateWaitingToRestart = true;
    EXPECT_FALSE(checkForUpdates().enabled);

    // A build without an update feed never checks: the row is left out, not dimmed.
    state.updatesConfigured = false;
    EXPECT_EQ(find("Check for updates…").title, "");
    EXPECT_FALSE(commandState(Command::checkForUpdates, state).visible);
}

TEST(TrayMenuPlan, TheUndoRowWaitsForBusyEditorAndReview) {
    auto state = idle({{work, "Work"}});
    state.setupUpdateToUndo = "Work";
    const auto undoRow = [](const ShellState& from) {
        for (const auto& row : trayMenuRows(from))
            if (row.kind == TrayRow::Kind::command && row.command == Command::undoSetupUpdate)
                return shown(row, from);
        return TrayRow{};
    };
    EXPECT_TRUE(undoRow(state).enabled);
    for (auto change : {&ShellState::isBusy, &ShellState::hasSetupEditor}) {
        auto blocked = state;
        blocked.*change = true;
        EXPECT_FALSE(undoRow(blocked).enabled);
    }
    auto reviewing = state;
    reviewing.hasRestoreReview = true;
    EXPECT_FALSE(undoRow(reviewing).enabled);
}

TEST(TrayMenuPlan, TheLabelFollowsTheRestore) {
    auto state = idle();
    EXPECT_EQ(trayLabel(state), (TrayLabel{.accessibleName = "Wynfold"}));
    state.restoreProgress = RestoreProgress{.name = "Work"};
    EXPECT_EQ(trayLabel(state), (TrayLabel{.title = "Applying…",
                                           .symbol = "hourglass",
                                           .accessibleName = "Wynfold: Applying Work"}));
    state.hasRestoreReview = true;
    EXPECT_EQ(trayLabel(state), (TrayLabel{.title = "Review needed",
                                           .symbol = "exclamationmark.circle",
                                           .accessibleName = "Wynfold: Review Work"}));
}

} // namespace
} // namespace wynfold::ui
