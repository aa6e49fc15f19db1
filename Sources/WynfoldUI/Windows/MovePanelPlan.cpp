#include "WynfoldUI/Windows/MovePanelPlan.h"

#include <algorithm>

namespace wynfold::ui {

std::vector<DestinationEntry> destinationEntries(const std::vector<Display>& displays) {
    std::vector<DestinationEntry> entries{{.text = "Choose a Desktop"}};
    for (const auto& display : displays)
        for (const auto& desktop : display.desktops)
            entries.push_back({.text = display.name + " · Desktop " + std::to_string(desktop.index),
                               .desktopID = desktop.id});
    return entries;
}

MovePanelPlan movePanelPlan(const WindowsPageState& state) {
    MovePanelPlan plan;
    // The panel follows the chosen window while the model lists it, also while the search
    // hides its row: the search only narrows the list.
    const auto& selected = state.selectedWindow;
    plan.title = selected ? selected->window.appName : "Choose a window";
    if (selected)
        plan.subtitle = selected->label;
    plan.destinations = destinationEntries(state.displays);
    // A destination that no connected screen has any more reads as no choice.
    const auto chosen =
        std::ranges::find(plan.destinations, state.destinationID, &DestinationEntry::desktopID);
    plan.chosenDestination =
        chosen == plan.destinations.end()
            ? 0
            : static_cast<std::size_t>(std::distance(plan.destinations.begin(), chosen));
    plan.destinationEnabled = !state.isBusy;
    plan.moveEnabled = state.canRun;
    // Without a destination the window is "already here" exactly when it is on no Desktop.
    std::vector<std::uint64_t> destination;
    if (state.destinationID)
        destination.push_back(*state.destinationID);
    plan.showsAlreadyHere = selected && selected->window.spaces == destination;
    plan.showsAccessBlock = !state.hasAccessibility;
    plan.showsUnavailableLine = !state.desktopBackendAvailable;
    plan.showsCancel = state.isBusy && !state.restoreRunning;
    return plan;
}

} // namespace wynfold::ui
