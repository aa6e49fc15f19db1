// What the move panel beside the window list shows: the chosen window, the Desktops it can be
// sent to, whether "Move window" may run, the lines that say why it may not, and the cancel
// button while a move or its undo runs.
#pragma once

#include "WynfoldUI/Windows/WindowsPageState.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct DestinationEntry {
    std::string text;                       // "Left · Desktop 2"
    std::optional<std::uint64_t> desktopID; // absent for "Choose a Desktop"

    bool operator==(const DestinationEntry&) const = default;
};

struct MovePanelPlan {
    std::string title;                   // the app's name, or "Choose a window"
    std::optional<std::string> subtitle; // the window's label
    std::vector<DestinationEntry> destinations;
    std::size_t chosenDestination = 0; // index into `destinations`
    bool destinationEnabled = true;
    bool moveEnabled = false;
    bool showsAlreadyHere = false;
    bool showsAccessBlock = false;
    bool showsUnavailableLine = false;
    bool showsCancel = false;

    bool operator==(const MovePanelPlan&) const = default;
};

// "Choose a Desktop", then every Desktop of every screen, screens in order.
std::vector<DestinationEntry> destinationEntries(const std::vector<Display>& displays);

MovePanelPlan movePanelPlan(const WindowsPageState& state);

} // namespace wynfold::ui
