// The windows of one app, as the window list shows them.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct AppWindowGroup {
    std::string id; // the group key: the app id, or "pid:" and the process id without one
    std::string appName;
    std::optional<AppIcon> icon;
    std::vector<AppWindow> windows;

    bool operator==(const AppWindowGroup&) const = default;
};

} // namespace wynfold
