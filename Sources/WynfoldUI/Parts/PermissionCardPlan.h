// The window-access card's decisions: its symbol, status line and which of its parts show.
#pragma once

#include <optional>
#include <string>

namespace wynfold::ui {

struct PermissionCardState {
    bool hasAccessibility = false;
    bool isBusy = false;
    bool showsRequestButton = false;
    bool canOpenWorkspaceSettings = false; // a window manager settings tool was found
    std::optional<std::string> permissionError;
};

struct PermissionCardPlan {
    std::string symbol; // tinted mint when granted, accent otherwise
    bool granted = false;
    std::string status;
    bool showsSteps = false; // the steps, the help disclosure
    bool showsRequestButton = false;
    std::string requestTitle;
    bool checkAgainEnabled = true;
    std::optional<std::string> hint;
};

PermissionCardPlan permissionCardPlan(const PermissionCardState& state);

// The title of the button that asks for window access: the window manager's settings only where
// a tool to open them was found; elsewhere the request checks again and says where to look.
std::string accessRequestTitle(bool canOpenWorkspaceSettings);

} // namespace wynfold::ui
