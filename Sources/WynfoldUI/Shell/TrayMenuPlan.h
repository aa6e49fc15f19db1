// The rows of the tray menu and the tray icon's look, derived from the shell state: which rows
// show, their texts and symbols, and which are enabled.
#pragma once

#include "WynfoldUI/Shell/ShellState.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

// What a row does when chosen; the shell carries it out on the model.
enum class TrayCommand {
    none,
    openWindow,
    showRestore,
    stopRestore,
    allowWindowAccess,
    restoreSetup,
    updateCurrentSetup,
    updateSetup,
    undoSetupUpdate,
    settings,
    checkForUpdates,
    sendFeedback,
    quit,
};

struct TrayRow {
    enum class Kind { button, text, separator, submenu };

    Kind kind = Kind::button;
    std::string title;
    std::optional<std::string> symbol;
    std::string accessibleName; // the title when empty
    bool enabled = true;
    TrayCommand command = TrayCommand::none;
    std::optional<UUID> setupID; // the setup the command acts on
    std::vector<TrayRow> rows;   // a submenu's rows

    bool operator==(const TrayRow&) const = default;
};

std::vector<TrayRow> trayMenuRows(const ShellState& state);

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
