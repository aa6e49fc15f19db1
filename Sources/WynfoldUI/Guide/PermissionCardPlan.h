// The window-access card's decisions: its symbol, status line and which of its parts show.
#pragma once

#include <optional>
#include <string>

namespace wynfold::ui {

struct PermissionCardState {
    bool hasAccessibility = false;
    bool isBusy = false;
    bool showsRequestButton = false;
    std::optional<std::string> permissionError;
};

struct PermissionCardPlan {
    std::string symbol; // tinted mint when granted, accent otherwise
    bool granted = false;
    std::string status;
    bool showsSteps = false; // the steps, the help disclosure
    bool showsRequestButton = false;
    bool checkAgainEnabled = true;
    std::optional<std::string> hint;
};

PermissionCardPlan permissionCardPlan(const PermissionCardState& state);

} // namespace wynfold::ui
