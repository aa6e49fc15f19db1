#include "WynfoldUI/Shell/TrayMenuPlan.h"

#include "WynfoldCore/Text/CountedNoun.h"
#include "WynfoldUI/Kit/KitMenu.h"

#include <algorithm>

namespace wynfold::ui {
namespace {

TrayRow command(Command command) {
    return {.kind = TrayRow::Kind::command, .command = command};
}

TrayRow separator() {
    return {.kind = TrayRow::Kind::separator};
}

TrayRow text(std::string title) {
    return {.kind = TrayRow::Kind::text, .title = std::move(title), .enabled = false};
}

std::vector<TrayRow> restoreBlock(const ShellState& state) {
    const auto& progress = *state.restoreProgress;
    const auto line =
        progress.preparation.value_or(std::to_string(progress.completed) + " of " +
                                      counted(progress.total, "window", "windows") + " checked");
    return {command(Command::showRestore), text(line), command(Command::stopRestore)};
}

// The setups a menu lists: a run of at most `room` in the order of the list, the first ones
// unless the current one lies further down, then the run with the current one in its middle (or
// the last ones), so that it stands among its neighbours. A menu taller than the screen cannot be
// read, and one of thousands of rows takes seconds to build; the Setups page lists them all.
std::vector<const SavedSetup*> listedSetups(const ShellState& state,
                                            const std::optional<ShellState::Setup>& current,
                                            std::size_t room) {
    const auto& setups = state.setups;
    const auto count = std::min(std::max<std::size_t>(room, 1), setups.size());
    std::size_t first = 0;
    if (current) {
        const auto found = std::ranges::find(setups, current->id, &SavedSetup::id);
        const auto at = static_cast<std::size_t>(found - setups.begin());
        if (found != setups.end() && at >= count)
            first = std::min(at - count / 2, setups.size() - count);
    }
    std::vector<const SavedSetup*> listed;
    for (auto index = first; index < first + count; ++index)
        listed.push_back(&setups[index]);
    return listed;
}

std::vector<TrayRow> setupSection(const ShellState& state, std::size_t setupRoom) {
    if (state.setups.empty())
        return {text("Your saved setups will appear here")};
    std::vector<TrayRow> rows;
    const auto current = state.currentSetup();
    const bool canRestore = !state.isBusy && state.hasAccessibility &&
                            state.desktopBackendAvailable && !state.guidePresented &&
                            !state.hasSetupEditor;
    const auto listed = listedSetups(state, current, setupRoom);
    for (const auto* setup : listed) {
        const bool isCurrent = current && current->id == setup->id;
        rows.push_back(
            {.kind = TrayRow::Kind::setup,
             .title = setup->name,
             .symbol = isCurrent ? std::optional<std::string>("checkmark") : std::nullopt,
             .accessibleName = isCurrent ? setup->name + ", active setup" : setup->name,
             .enabled = canRestore,
             .setupID = setup->id});
    }
    if (listed.size() < state.setups.size())
        rows.push_back(command(Command::showAllSetups));
    rows.push_back(separator());
    if (current)
        rows.push_back(command(Command::updateCurrentSetup));
    if (!current || state.setups.size() > 1) {
        TrayRow submenu{.kind = TrayRow::Kind::submenu,
                        .title =
                            current ? "Update another setup" : "Update setup from current windows",
                        .enabled = state.canUpdateSetupFromMenu};
        for (const auto* setup : listed)
            submenu.rows.push_back({.kind = TrayRow::Kind::setup,
                                    .title = setup->name,
                                    .setupID = setup->id,
                                    .setupAction = TrayRow::SetupAction::update});
        if (listed.size() < state.setups.size())
            submenu.rows.push_back(command(Command::showAllSetups));
        rows.push_back(std::move(submenu));
    }
    if (state.setupUpdateToUndo)
        rows.push_back(command(Command::undoSetupUpdate));
    if (state.menuBarNotice)
        rows.push_back(text(*state.menuBarNotice));
    return rows;
}

} // namespace

std::vector<TrayRow> trayMenuRows(const ShellState& state, std::size_t setupRoom) {
    std::vector<TrayRow> rows{command(Command::openWindow), separator()};
    if (state.restoreProgress) {
        const auto block = restoreBlock(state);
        rows.insert(rows.end(), block.begin(), block.end());
    } else if (state.isBusy) {
        rows.push_back(text(state.lastStatus));
    }
    if (!state.hasAccessibility)
        rows.push_back(command(Command::allowWindowAccess));
    if (!state.restoreProgress) {
        const auto section = setupSection(state, setupRoom);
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

int trayMenuHeight(const std::vector<TrayRow>& rows) {
    int separators = 0;
    for (const auto& row : rows)
        separators += row.kind == TrayRow::Kind::separator ? 1 : 0;
    return kitMenu::height(static_cast<int>(rows.size()) - separators, separators);
}

std::vector<TrayRow> trayMenuRowsWithin(const ShellState& state, int height) {
    auto rows = trayMenuRows(state);
    for (auto room = listedSetupLimit - 1; room >= 1 && trayMenuHeight(rows) > height; --room)
        rows = trayMenuRows(state, room);
    return rows;
}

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
