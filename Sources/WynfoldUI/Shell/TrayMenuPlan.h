// The rows of the tray menu and the tray icon's look, derived from the shell state: which rows
// show in which order, and the rows of the saved setups with their texts, symbols and enabled
// states. A command row shows its command as the command table has it.
#pragma once

#include "WynfoldUI/Shell/CommandPlan.h"
#include "WynfoldUI/Shell/ShellState.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct TrayRow {
    // `setups` stands for one row per saved setup, in the order of the list, each of which
    // `traySetupRow` makes as it comes into view: a menu of thousands of setups is not made
    // whole.
    enum class Kind { command, text, separator, setup, setups, submenu };
    // What choosing a setup row does to its setup.
    enum class SetupAction { restore, update };

    Kind kind = Kind::command;
    Command command = Command::openWindow; // a command row's command
    std::string title;                     // the other rows' text
    std::optional<std::string> symbol;
    std::string accessibleName; // the title when empty
    bool enabled = true;
    std::optional<UUID> setupID; // a setup row's setup
    SetupAction setupAction = SetupAction::restore;
    std::vector<TrayRow> rows; // a submenu's rows

    bool operator==(const TrayRow&) const = default;
};

// The menu's rows.
std::vector<TrayRow> trayMenuRows(const ShellState& state);
// The row of the setup at `index` in `state.setups`, for a row of kind `setups`.
TrayRow traySetupRow(const ShellState& state, std::size_t index, TrayRow::SetupAction action);

// The tray icon: the brand image while no restore runs, else the symbol; the accessible name
// doubles as its tooltip.
struct TrayLabel {
    std::optional<std::string> title;  // beside the icon where the desktop shows titles
    std::optional<std::string> symbol; // absent: the brand image
    std::string accessibleName;

    bool operator==(const TrayLabel&) const = default;
};

TrayLabel trayLabel(const ShellState& state);

} // namespace wynfold::ui
