// What the Windows page reads of the app model, as plain values: the screens, the window list
// with each window's label and place, the search, and the move test's window, destination and
// conditions. The list and the move panel are pure functions of this state.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Engine/Display.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct WindowsPageState {
    // A window as the list shows it.
    struct ListedWindow {
        AppWindow window;
        std::string label;    // the model's windowLabel: numbered when its app repeats the title
        std::string location; // the model's describe: "Left · Desktop 2"

        bool operator==(const ListedWindow&) const = default;
    };
    // The search's windows of one app, in the model's order.
    struct Group {
        std::string id; // the app key: app id, or "pid:" and the process id
        std::string appName;
        std::optional<AppIcon> icon;
        std::vector<ListedWindow> windows;

        bool operator==(const Group&) const = default;
    };

    std::vector<Display> displays;
    std::int64_t desktopCount = 0;
    std::int64_t windowCount = 0; // every window, whatever the search
    std::int64_t appCount = 0;    // every app, whatever the search
    std::string search;
    std::vector<Group> groups; // sorted by app name, then key
    std::optional<std::uint32_t> selectedWindowID;
    std::optional<ListedWindow> selectedWindow; // while the last refresh lists it
    std::optional<std::uint64_t> destinationID;
    bool canRun = false;
    bool hasAccessibility = true;
    bool desktopBackendAvailable = true;
    bool isBusy = false;
    bool restoreRunning = false;

    bool operator==(const WindowsPageState&) const = default;
};

// Reads the model's state now.
WindowsPageState readWindowsPageState(const WynfoldModel& model);

} // namespace wynfold::ui
