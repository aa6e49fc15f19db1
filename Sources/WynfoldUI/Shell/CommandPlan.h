// The app's commands, one row each: the title, shortcut and symbol an item shows and the rule
// that enables it, read from the shell state. The menu bar and the tray menu show these rows;
// a command whose title differs between the two (Quit) is two commands.
#pragma once

#include "WynfoldUI/Shell/ShellState.h"

#include <array>
#include <optional>
#include <string>

namespace wynfold::ui {

enum class Command {
    // The menu bar.
    newSetup,
    closeWindow,
    quit,
    undoLastMove,
    settings,
    refreshWindows,
    cancelMove,
    setupGuide,
    windowAccessHelp,
    sendFeedback,
    checkForUpdates,
    about,
    // The tray menu, which also holds Settings, Send feedback and Check for updates.
    openWindow,
    showRestore,
    stopRestore,
    allowWindowAccess,
    updateCurrentSetup,
    undoSetupUpdate,
    quitWynfold,
};

inline constexpr std::array allCommands{
    Command::newSetup,          Command::closeWindow,        Command::quit,
    Command::undoLastMove,      Command::settings,           Command::refreshWindows,
    Command::cancelMove,        Command::setupGuide,         Command::windowAccessHelp,
    Command::sendFeedback,      Command::checkForUpdates,    Command::about,
    Command::openWindow,        Command::showRestore,        Command::stopRestore,
    Command::allowWindowAccess, Command::updateCurrentSetup, Command::undoSetupUpdate,
    Command::quitWynfold,
};

struct CommandState {
    std::string title;    // empty while the command has nothing to act on
    std::string name;     // a setup's name the title quotes, which a menu may shorten
    std::string shortcut; // in portable key text, e.g. "Ctrl+N"; empty for none
    std::optional<std::string> symbol;
    bool enabled = true;
    bool visible = true; // false where the command can never act in this build

    bool operator==(const CommandState&) const = default;
};

CommandState commandState(Command command, const ShellState& state);

} // namespace wynfold::ui
