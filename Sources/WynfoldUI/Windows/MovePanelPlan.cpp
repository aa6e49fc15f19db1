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

namespace {

bool isListed(const WindowsPageState& state, std::uint32_t windowID) {
    return std::ranges::any_of(state.groups, [windowID](const auto& group) {
        return std::ranges::any_of(
            group.windows, [windowID](const auto& listed) { return listed.window.id == windowID; });
    });
}

} // namespace

MovePanelPlan movePanelPlan(const WindowsPageState& state) {
    MovePanelPlan plan;
    // A window the search leaves out is not on offer: the list beside it says it found none.
    const auto selected = state.selectedWindow && isListed(state, state.selectedWindow->window.id)
                              ? state.selectedWindow
                              : std::nullopt;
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
    plan.moveEnabled = state.canRun && selected;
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
