// The tray menu's rows, labels and enabled rules, derived from plain shell states.
#include "WynfoldUI/Shell/TrayMenuPlan.h"

#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

// Both texts must stay valid UUIDs, because the parse result is dereferenced straight away. The
// two ids differ so that a test can tell the setups apart by id.
const UUID work = *UUID::parse("11111111-1111-1111-1111-111111111111");
const UUID home = *UUID::parse("22222222-2222-2222-2222-222222222222");

// Leaves the other fields at their ShellState defaults, the current setup id among them. A test
// then sets just the fields its case is about, so each difference in the menu can be traced to
// them.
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
    // A planned command row only names its command; title, symbol and enabled flag come from the
    // command table. Rows of the other kinds already carry their own text and pass through
    // unchanged.
    if (row.kind != TrayRow::Kind::command)
        return row;
    const auto command = commandState(row.command, state);
    // The new row does not carry the command over. Code that looks for a particular command must
    // therefore test the planned row before calling this, as undoRow does.
    return {.title = command.title, .symbol = command.symbol, .enabled = command.enabled};
}

// A row's line: its title with markers, "—" a separator, "(text)" a plain row, "[x]" disabled,
// "✓" the checkmark.
std::string lineOf(const TrayRow& row) {
    std::string line;
    switch (row.kind) {
    case TrayRow::Kind::separator:
        // Separators and text rows return before the enabled flag is read, so they never appear in
        // brackets.
        return "—";
    case TrayRow::Kind::text:
        return "(" + row.title + ")";
    case TrayRow::Kind::command:
    case TrayRow::Kind::setup:
    case TrayRow::Kind::setups:
    case TrayRow::Kind::submenu:
        line = row.title;
        // Only this symbol leaves a trace in the line; a row with another symbol reads the same as
        // one without.
        if (row.symbol == "checkmark")
            line += " ✓";
        break;
    }
    // The brackets go round the finished line, so a disabled current setup reads "[Work ✓]" with
    // its checkmark inside.
    return row.enabled ? line : "[" + line + "]";
}

// The lines of `rows` in `state`, each setup of a run of setups on its own line.
std::vector<std::string> linesOf(const std::vector<TrayRow>& rows, const ShellState& state) {
    std::vector<std::string> lines;
    for (const auto& planned : rows) {
        // One planned row stands for the whole run of setups. It is expanded by index here: two
        // saved setups give two lines, and an empty list gives none.
        if (planned.kind == TrayRow::Kind::setups) {
            for (std::size_t index = 0; index < state.setups.size(); ++index) {
                const auto row = traySetupRow(state, index, planned.setupAction);
                // A check inside the helper: a setup's own enabled flag must agree with that of
                // its run. Each test that compares outlines makes this check too.
                EXPECT_EQ(row.enabled, planned.enabled) << row.title;
                lines.push_back(lineOf(row));
            }
            continue;
        }
        const auto row = shown(planned, state);
        if (row.kind == TrayRow::Kind::submenu) {
            auto line = "▸ " + row.title + ":";
            // The submenu's items go through the same function with the same state, so a run of
            // setups inside it expands as well. Work and Home end up on one line: "▸ Update
            // another setup: Work Home".
            for (const auto& item : linesOf(row.rows, state))
                line += " " + item;
            lines.push_back(row.enabled ? line : "[" + line + "]");
            continue;
        }
        lines.push_back(lineOf(row));
    }
    return lines;
}

// The rows in `state` as lines: "▸" a submenu with its items.
std::vector<std::string> outline(const ShellState& state) {
    return linesOf(trayMenuRows(state), state);
}

using Lines = std::vector<std::string>;
// The rows that close the menu in each outline compared here. Checking for updates is in brackets
// because the states built by idle leave it disabled; the test that enables it looks rows up one
// by one instead.
const Lines foot = {"—", "Settings…",   "[Check for updates…]", "Send feedback…",
                    "—", "Quit Wynfold"};

// Takes its lines by value and appends to that copy, so foot stays the same for the next case.
Lines with(Lines head) {
    head.insert(head.end(), foot.begin(), foot.end());
    return head;
}

TEST(TrayMenuPlan, TheSetupSectionFollowsTheSavedSetupsAndTheCurrentOne) {
    auto oneWithoutID = idle({{work, "Work"}});
    oneWithoutID.currentSetupID = work; // resolved: the only setup is current
    // No current id is set, so neither setup gets a checkmark. The single "Update “…”…" row is
    // missing too, and both setups are offered in a submenu with a different title.
    auto goneID = idle({{work, "Work"}, {home, "Home"}});
    auto twoWithCurrent = goneID;
    twoWithCurrent.currentSetupID = home;
    auto notice = twoWithCurrent;
    notice.menuBarNotice = "Updated Home · 3 windows";
    notice.setupUpdateToUndo = "Home";
    // The notice and the undo are set without any setup to go with them. The expected rows hold
    // neither: the placeholder text is all the section shows.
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
    // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the streamed
    // name tells which one failed.
    for (const auto& example : cases)
        EXPECT_EQ(outline(example.state), example.rows) << example.name;
}

// `count` setups named "1", "2", …, the one numbered `current` the current one.
ShellState numberedSetups(int count, int current) {
    // `current` counts from 1 and must lie between 1 and `count`, since current - 1 is used as an
    // index without a check. With 30 and 28, the setup at index 27 is current.
    std::vector<ShellState::Setup> setups;
    for (int index = 1; index <= count; ++index)
        setups.push_back({UUID::random(), std::to_string(index)});
    // idle receives a copy, so the ids in `setups` can still be read on the next line.
    auto state = idle(setups);
    state.currentSetupID = setups[static_cast<std::size_t>(current - 1)].id;
    return state;
}

TEST(TrayMenuPlan, EverySetupHasItsRowInTheMenuAndItsItemInTheUpdateSubmenu) {
    const auto state = numberedSetups(30, 28);
    Lines expected{"Open Wynfold", "—"};
    std::string submenu = "▸ Update another setup:";
    // One loop builds both expectations. The current setup is marked only in the menu, " ✓" after
    // 28, while the submenu lists 28 as a plain item among the others.
    for (int index = 1; index <= 30; ++index) {
        expected.push_back(std::to_string(index) + (index == 28 ? " ✓" : ""));
        submenu += " " + std::to_string(index);
    }
    expected.insert(expected.end(), {"—", "Update “28”…", submenu});
    EXPECT_EQ(outline(state), with(expected)) << "no cap, and no “All setups…”";
}

TEST(TrayMenuPlan, RestoringAndBusyStatesReplaceTheSetupSection) {
    auto restoring = idle({{work, "Work"}});
    restoring.isBusy = true;
    // `preparation` keeps its default here, and that gives the "(Finding apps…)" line.
    restoring.restoreProgress = RestoreProgress{.name = "Work", .total = 12};
    auto counting = restoring;
    // Without a preparation step the detail line changes to the count. The total of 12 comes with
    // the copy, so 3 completed reads "(3 of 12 windows checked)".
    counting.restoreProgress->preparation.reset();
    counting.restoreProgress->completed = 3;
    // Copied from `restoring`, not from `counting`, so the preparation line stays and only the
    // first row changes to the review.
    auto reviewing = restoring;
    reviewing.hasRestoreReview = true;
    // Busy without restore progress: the setup section stays but is dimmed, and the last status
    // stands above it as plain text.
    auto moving = idle({{work, "Work"}});
    moving.isBusy = true;
    moving.lastStatus = "Moving Editor…";
    moving.currentSetupID = work;
    // The state is plain data, so this flag does not follow from isBusy and has to be set along
    // with it.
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
    // Each entry changes one field of a state whose setup rows are enabled, so each condition is
    // shown to block by itself. The lambdas capture nothing, which lets them convert to plain
    // function pointers.
    const std::pair<const char*, void (*)(ShellState&)> blockers[] = {
        {"busy", [](ShellState& state) { state.isBusy = true; }},
        {"no access", [](ShellState& state) { state.hasAccessibility = false; }},
        {"no Desktop movement", [](ShellState& state) { state.desktopBackendAvailable = false; }},
        {"guide shown", [](ShellState& state) { state.guidePresented = true; }},
        {"editor open", [](ShellState& state) { state.hasSetupEditor = true; }},
    };
    // Finds the first run of setups and returns its first setup. The state needs at least one
    // setup, because index 0 is read as soon as a run is found.
    const auto setupRow = [](const ShellState& state) {
        for (const auto& row : trayMenuRows(state))
            if (row.kind == TrayRow::Kind::setups) {
                const auto setup = traySetupRow(state, 0, row.setupAction);
                EXPECT_EQ(setup.enabled, row.enabled);
                return setup;
            }
        return TrayRow{};
    };
    auto state = idle({{work, "Work"}});
    EXPECT_TRUE(setupRow(state).enabled);
    // The id shows that the enabled row belongs to the saved setup and is not the blank row
    // returned when no run is found.
    EXPECT_EQ(setupRow(state).setupID, work);
    for (const auto& [name, block] : blockers) {
        // A fresh copy for each blocker, so that their effects do not add up.
        auto blocked = state;
        block(blocked);
        EXPECT_FALSE(setupRow(blocked).enabled) << name;
    }
}

TEST(TrayMenuPlan, TheCurrentSetupReadsAsActiveAndTheFootFollowsItsRules) {
    auto state = idle({{work, "Work"}, {home, "Home"}});
    state.currentSetupID = work;
    EXPECT_EQ(traySetupRow(state, 0, TrayRow::SetupAction::restore).accessibleName,
              "Work, active setup");
    EXPECT_EQ(traySetupRow(state, 1, TrayRow::SetupAction::restore).accessibleName, "Home");

    state.canShowSettings = false;
    state.canCheckForUpdates = true;
    state.workspaceBusyForUpdate = true;
    // Holds `state` by reference and plans the rows anew on each call, so later changes to the
    // state are seen. Titles are compared after shown has filled them in; without a match the
    // result is a blank row.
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
        // Counted from the end, so the length of the setup section does not matter: Quit is 1, the
        // separator 2, feedback 3 and the update check 4.
        return shown(rows[rows.size() - 4], state);
    };
    EXPECT_EQ(checkForUpdates().title, "Check for updates…");
    EXPECT_TRUE(checkForUpdates().enabled);
    state.updateWaitingToRestart = true;
    EXPECT_FALSE(checkForUpdates().enabled);

    // A build without an update feed never checks: the row is left out, not dimmed.
    state.updatesConfigured = false;
    // An empty title is the blank row of find, which means that no row carries this title.
    EXPECT_EQ(find("Check for updates…").title, "");
    EXPECT_FALSE(commandState(Command::checkForUpdates, state).visible);
}

TEST(TrayMenuPlan, TheUndoRowWaitsForBusyEditorAndReview) {
    auto state = idle({{work, "Work"}});
    state.setupUpdateToUndo = "Work";
    // The command is compared on the planned row, and only then is the row passed to shown, whose
    // result no longer names the command.
    const auto undoRow = [](const ShellState& from) {
        for (const auto& row : trayMenuRows(from))
            if (row.kind == TrayRow::Kind::command && row.command == Command::undoSetupUpdate)
                return shown(row, from);
        return TrayRow{};
    };
    EXPECT_TRUE(undoRow(state).enabled);
    // Pointers to members let one loop set either flag. Each pass starts from a copy, so one flag
    // is tested at a time.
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
    // The whole label is compared, so the fields left out of the expected value must be at their
    // defaults: at rest there is no title and no symbol to set.
    EXPECT_EQ(trayLabel(state), (TrayLabel{.accessibleName = "Wynfold"}));
    state.restoreProgress = RestoreProgress{.name = "Work"};
    EXPECT_EQ(trayLabel(state), (TrayLabel{.title = "Applying…",
                                           .symbol = "hourglass",
                                           .accessibleName = "Wynfold: Applying Work"}));
    // The restore progress is still set, so this also shows that a pending review wins over
    // "Applying…" while the name still comes from the progress.
    state.hasRestoreReview = true;
    EXPECT_EQ(trayLabel(state), (TrayLabel{.title = "Review needed",
                                           .symbol = "exclamationmark.circle",
                                           .accessibleName = "Wynfold: Review Work"}));
}

} // namespace
} // namespace wynfold::ui
