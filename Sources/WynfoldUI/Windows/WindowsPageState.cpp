#include "WynfoldUI/Windows/WindowsPageState.h"

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold::ui {

WindowsPageState readWindowsPageState(const WynfoldModel& model) {
    const auto listed = [&model](const AppWindow& window) {
        return WindowsPageState::ListedWindow{.window = window,
                                              .label = model.windowLabel(window),
                                              .location = model.describe(window)};
    };
    WindowsPageState state{.displays = model.displays(),
                           .desktopCount = model.desktopCount(),
                           .windowCount = static_cast<std::int64_t>(model.windows().size()),
                           .appCount = model.appCount(),
                           .search = model.search(),
                           .selectedWindowID = model.moveTest().selectedWindowID(),
                           .destinationID = model.moveTest().destinationID(),
                           .canRun = model.canRun(),
                           .hasAccessibility = model.hasAccessibility(),
                           .desktopBackendAvailable = model.desktopBackendAvailable(),
                           .isBusy = model.isBusy(),
                           .restoreRunning = model.restoreProgress().has_value()};
    for (const auto& group : model.windowGroups()) {
        WindowsPageState::Group shown{.id = group.id, .appName = group.appName, .icon = group.icon};
        for (const auto& window : group.windows)
            shown.windows.push_back(listed(window));
        state.groups.push_back(std::move(shown));
    }
    if (const auto selected = model.moveTest().selectedWindow(model.windows()))
        state.selectedWindow = listed(*selected);
    return state;
}

} // namespace wynfold::ui
