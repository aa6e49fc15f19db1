// Which commands of the main window's menu bar are enabled, derived from the shell state.
#pragma once

#include "WynfoldUI/Shell/ShellState.h"

namespace wynfold::ui {

struct CommandStates {
    bool checkForUpdates = false;
    bool settings = false;
    bool newSetup = false;
    bool sendFeedback = false;
    bool setupGuide = false;
    bool windowAccess = true;
    bool refreshWindows = false;
    bool undoLastMove = false;
    bool cancelMove = false;

    bool operator==(const CommandStates&) const = default;
};

CommandStates commandStates(const ShellState& state);

} // namespace wynfold::ui
