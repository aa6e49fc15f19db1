// What the guide's window preview shows of a setup: its screens in saved order (a screen no
// longer connected keeps its saved name), each with its Desktops in order and the apps on them.
#pragma once

#include "WynfoldCore/Setups/SavedScreen.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <string>
#include <vector>

namespace wynfold::ui {

struct WorkspaceApp {
    std::string bundleID;
    std::string name;
    std::size_t windowCount = 0;
};

struct WorkspaceDesktop {
    std::int64_t index = 1;         // from 1 on its screen
    std::vector<WorkspaceApp> apps; // in the order their first window was captured
};

struct WorkspaceScreen {
    std::string name;
    bool connected = false;
    std::vector<WorkspaceDesktop> desktops;
};

std::vector<WorkspaceScreen> workspacePlan(const SavedSetup& setup,
                                           const std::vector<SavedScreen>& connectedScreens);

// "2 windows", or "2 windows saved" for a saved setup.
std::string workspaceAppCount(std::size_t windowCount, bool isPreview);

} // namespace wynfold::ui
