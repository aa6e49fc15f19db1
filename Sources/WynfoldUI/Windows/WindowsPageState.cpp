/*
 * Copies what the page needs out of the model into one plain value. The totals and conditions are
 * read first, then the groups that match the search, then the chosen window. The label and the
 * place of a listed window come from one helper, so the list and the chosen window word them
 * alike.
 */
#include "WynfoldUI/Windows/WindowsPageState.h"

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold::ui {

WindowsPageState readWindowsPageState(const WynfoldModel& model) {
    const auto listed = [&model](const AppWindow& window) {
        return WindowsPageState::ListedWindow{.window = window,
                                              .label = model.picture().windowLabel(window),
                                              .location = model.picture().describe(window)};
    };
    WindowsPageState state{.displays = model.picture().displays(),
                           .desktopCount = model.picture().desktopCount(),
                           .windowCount =
                               static_cast<std::int64_t>(model.picture().windows().size()),
                           .appCount = model.picture().appCount(),
                           .search = model.navigation().search(),
                           .selectedWindowID = model.moveTest().selectedWindowID(),
                           .destinationID = model.moveTest().destinationID(),
                           .canRun = model.moveTest().canRun(),
                           .hasAccessibility = model.picture().hasAccessibility(),
                           .desktopBackendAvailable = model.picture().desktopBackendAvailable(),
                           .isBusy = model.status().isBusy(),
                           .restoreRunning = model.restoreState().restoreProgress().has_value()};
    // The same search text that goes into the state picks the groups, while the counts above come
    // from the whole picture. A search can thus empty the groups and leave the totals unchanged.
    for (const auto& group : model.picture().windowGroups(model.navigation().search())) {
        WindowsPageState::Group shown{.id = group.id, .appName = group.appName, .icon = group.icon};
        for (const auto& window : group.windows)
            shown.windows.push_back(listed(window));
        state.groups.push_back(std::move(shown));
    }
    // Looked up among all windows rather than the groups, so a search that hides the chosen window
    // does not lose it. When the lookup finds nothing this field stays empty, even if the selected
    // id above is set.
    if (const auto selected = model.moveTest().selectedWindow(model.picture().windows()))
        state.selectedWindow = listed(*selected);
    return state;
}

} // namespace wynfold::ui
