/*
 * Turns a shell state into plain values for the tray: the list of menu rows, single setup rows and
 * the icon's label. Nothing is kept between calls, so equal states give equal rows. The saved
 * setups go into the list as one placeholder row, and traySetupRow later makes the real row for an
 * index, so both need the same state for the index to fit the list.
 */
#include "WynfoldUI/Shell/TrayMenuPlan.h"

#include "WynfoldCore/Text/CountedNoun.h"

namespace wynfold::ui {
namespace {

TrayRow command(Command command) {
    return {.kind = TrayRow::Kind::command, .command = command};
}

TrayRow separator() {
    return {.kind = TrayRow::Kind::separator};
}

// Disabled, because a text row only informs and has no command to run.
TrayRow text(std::string title) {
    return {.kind = TrayRow::Kind::text, .title = std::move(title), .enabled = false};
}

// Needs restoreProgress to be set, since it is dereferenced unchecked; trayMenuRows tests it
// first.
std::vector<TrayRow> restoreBlock(const ShellState& state) {
    const auto& progress = *state.restoreProgress;
    // A preparation text wins over the count. Without one, 3 completed starts the line with "3 of
    // " and the total follows with its noun.
    const auto line =
        progress.preparation.value_or(std::to_string(progress.completed) + " of " +
                                      counted(progress.total, "window", "windows") + " checked");
    return {command(Command::showRestore), text(line), command(Command::stopRestore)};
}

// Used for the placeholder row and for each restore row, so the two cannot disagree about being
// enabled.
bool canRestoreFromMenu(const ShellState& state) {
    return !state.isBusy && state.hasAccessibility && state.desktopBackendAvailable &&
           !state.guidePresented && !state.hasSetupEditor;
}

TrayRow setups(TrayRow::SetupAction action, bool enabled) {
    return {.kind = TrayRow::Kind::setups, .enabled = enabled, .setupAction = action};
}

// With no setups the hint stands alone: the undo row and the notice are left out too.
std::vector<TrayRow> setupSection(const ShellState& state) {
    if (state.setups.empty())
        return {text("Your saved setups will appear here")};
    std::vector<TrayRow> rows{setups(TrayRow::SetupAction::restore, canRestoreFromMenu(state)),
                              separator()};
    const auto current = state.currentSetup();
    if (current)
        rows.push_back(command(Command::updateCurrentSetup));
    // Dropped only when the sole setup is the current one, which the row above already updates.
    // One setup that is not current still gets the submenu, and so do two setups with one current,
    // under the other title.
    if (!current || state.setups.size() > 1)
        rows.push_back(
            {.kind = TrayRow::Kind::submenu,
             .title = current ? "Update another setup" : "Update setup from current windows",
             .enabled = state.canUpdateSetupFromMenu,
             .rows = {setups(TrayRow::SetupAction::update, true)}});
    if (state.setupUpdateToUndo)
        rows.push_back(command(Command::undoSetupUpdate));
    if (state.menuBarNotice)
        rows.push_back(text(*state.menuBarNotice));
    return rows;
}

} // namespace

std::vector<TrayRow> trayMenuRows(const ShellState& state) {
    std::vector<TrayRow> rows{command(Command::openWindow), separator()};
    if (state.restoreProgress) {
        const auto block = restoreBlock(state);
        rows.insert(rows.end(), block.begin(), block.end());
    } else if (state.isBusy) {
        rows.push_back(text(state.lastStatus));
    }
    if (!state.hasAccessibility)
        rows.push_back(command(Command::allowWindowAccess));
    // A restore hides the whole section, while other busy work keeps it, with its restore row
    // disabled.
    if (!state.restoreProgress) {
        const auto section = setupSection(state);
        rows.insert(rows.end(), section.begin(), section.end());
    }
    rows.push_back(separator());
    rows.push_back(command(Command::settings));
    // A build without an update feed never checks: no item that can never act.
    if (state.updatesConfigured)
        rows.push_back(command(Command::checkForUpdates));
    rows.push_back(command(Command::sendFeedback));
    rows.push_back(separator());
    rows.push_back(command(Command::quitWynfold));
    return rows;
}

// The index must be below setups.size(), as the access is unchecked. Update rows carry no
// checkmark and stay enabled, because the submenu that holds them is what gets disabled.
TrayRow traySetupRow(const ShellState& state, std::size_t index, TrayRow::SetupAction action) {
    const auto& setup = state.setups[index];
    if (action == TrayRow::SetupAction::update)
        return {.kind = TrayRow::Kind::setup,
                .title = setup.name,
                .setupID = setup.id,
                .setupAction = TrayRow::SetupAction::update};
    const bool isCurrent = state.currentSetupID == setup.id;
    return {.kind = TrayRow::Kind::setup,
            .title = setup.name,
            .symbol = isCurrent ? std::optional<std::string>("checkmark") : std::nullopt,
            .accessibleName = isCurrent ? setup.name + ", active setup" : setup.name,
            .enabled = canRestoreFromMenu(state),
            .setupID = setup.id};
}

// A review counts only while restoreProgress is set, and it takes precedence over the applying
// label.
TrayLabel trayLabel(const ShellState& state) {
    if (!state.restoreProgress)
        return {.accessibleName = "Wynfold"};
    if (state.hasRestoreReview)
        return {.title = "Review needed",
                .symbol = "exclamationmark.circle",
                .accessibleName = "Wynfold: Review " + state.restoreProgress->name};
    return {.title = "Applying…",
            .symbol = "hourglass",
            .accessibleName = "Wynfold: Applying " + state.restoreProgress->name};
}

} // namespace wynfold::ui
