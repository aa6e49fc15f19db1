#include "WynfoldUI/Shell/TrayMenuPlan.h"

namespace wynfold::ui {
namespace {

TrayRow separator() {
    return {.kind = TrayRow::Kind::separator};
}

TrayRow text(std::string title) {
    return {.kind = TrayRow::Kind::text, .title = std::move(title), .enabled = false};
}

std::vector<TrayRow> restoreBlock(const ShellState& state) {
    const auto& progress = *state.restoreProgress;
    TrayRow show{.command = TrayCommand::showRestore};
    if (state.hasRestoreReview) {
        show.title = "Review “" + progress.name + "” to continue…";
        show.symbol = "exclamationmark.circle";
    } else {
        show.title = "Applying “" + progress.name + "”…";
        show.symbol = "hourglass";
    }
    const auto line =
        progress.preparation.value_or(std::to_string(progress.completed) + " of " +
                                      std::to_string(progress.total) + " windows checked");
    return {show, text(line), {.title = "Stop restore", .command = TrayCommand::stopRestore}};
}

std::vector<TrayRow> setupSection(const ShellState& state) {
    if (state.setups.empty())
        return {text("Your saved setups will appear here")};
    std::vector<TrayRow> rows;
    const auto current = state.currentSetup();
    const bool canRestore = !state.isBusy && state.hasAccessibility &&
                            state.desktopBackendAvailable && !state.guidePresented &&
                            !state.hasSetupEditor;
    for (const auto& setup : state.setups) {
        const bool isCurrent = current && current->id == setup.id;
        rows.push_back(
            {.title = setup.name,
             .symbol = isCurrent ? std::optional<std::string>("checkmark") : std::nullopt,
             .accessibleName = isCurrent ? setup.name + ", active setup" : setup.name,
             .enabled = canRestore,
             .command = TrayCommand::restoreSetup,
             .setupID = setup.id});
    }
    rows.push_back(separator());
    if (current)
        rows.push_back({.title = "Update “" + current->name + "”…",
                        .enabled = state.canUpdateSetupFromMenu,
                        .command = TrayCommand::updateCurrentSetup,
                        .setupID = current->id});
    if (!current || state.setups.size() > 1) {
        TrayRow submenu{.kind = TrayRow::Kind::submenu,
                        .title =
                            current ? "Update another setup" : "Update setup from current windows",
                        .enabled = state.canUpdateSetupFromMenu};
        for (const auto& setup : state.setups)
            submenu.rows.push_back(
                {.title = setup.name, .command = TrayCommand::updateSetup, .setupID = setup.id});
        rows.push_back(std::move(submenu));
    }
    if (state.setupUpdateToUndo)
        rows.push_back(
            {.title = "Undo update to “" + *state.setupUpdateToUndo + "”",
             .enabled = !state.isBusy && !state.hasSetupEditor && !state.hasRestoreReview,
             .command = TrayCommand::undoSetupUpdate});
    if (state.menuBarNotice)
        rows.push_back(text(*state.menuBarNotice));
    return rows;
}

} // namespace

std::vector<TrayRow> trayMenuRows(const ShellState& state) {
    std::vector<TrayRow> rows{{.title = "Open Wynfold", .command = TrayCommand::openWindow},
                              separator()};
    if (state.restoreProgress) {
        const auto block = restoreBlock(state);
        rows.insert(rows.end(), block.begin(), block.end());
    } else if (state.isBusy) {
        rows.push_back(text(state.lastStatus));
    }
    if (!state.hasAccessibility)
        rows.push_back(
            {.title = "Allow window access…", .command = TrayCommand::allowWindowAccess});
    if (!state.restoreProgress) {
        const auto section = setupSection(state);
        rows.insert(rows.end(), section.begin(), section.end());
    }
    rows.push_back(separator());
    rows.push_back(
        {.title = "Settings…", .enabled = state.canShowSettings, .command = TrayCommand::settings});
    rows.push_back({.title = "Check for updates…",
                    .enabled = !state.workspaceBusyForUpdate && !state.updateWaitingToRestart &&
                               state.canCheckForUpdates,
                    .command = TrayCommand::checkForUpdates});
    rows.push_back({.title = "Send feedback…",
                    .enabled = state.canShowSettings,
                    .command = TrayCommand::sendFeedback});
    rows.push_back({.title = "Quit Wynfold", .command = TrayCommand::quit});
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
