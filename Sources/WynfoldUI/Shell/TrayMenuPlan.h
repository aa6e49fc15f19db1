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
    enum class Kind { command, text, separator, setup, submenu };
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

// How many setups the menu and its update submenu list at most before "All setups…".
inline constexpr std::size_t listedSetupLimit = 25;

// The menu's rows, with at most `setupRoom` setups (at least one) listed.
std::vector<TrayRow> trayMenuRows(const ShellState& state,
                                  std::size_t setupRoom = listedSetupLimit);
// How tall the menu of `rows` is, its edge included, in device-independent pixels.
int trayMenuHeight(const std::vector<TrayRow>& rows);
// The menu's rows listing as many setups as a menu at most `height` tall holds: a taller menu
// would be laid out in columns, over the panel.
std::vector<TrayRow> trayMenuRowsWithin(const ShellState& state, int height);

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
