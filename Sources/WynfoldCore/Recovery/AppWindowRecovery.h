// What one app-recovery call learnt, app by app, about the windows of a setup it tried to bring
// back: why an app could give none, and which saved windows already have their live window.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Setups/RestoreWindow.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace wynfold {

struct AppWindowRecovery {
    // App id to the sentence saying why the app's saved windows cannot be restored; at most
    // one per app, the latest one written.
    std::map<std::string, std::string> launchErrors;
    // Saved window number to the sentence saying why that window's own start failed (its saved
    // command cannot run here, or its start failed); it comes before its app's sentence.
    std::map<std::uint32_t, std::string> windowLaunchErrors;
    // App id to the text of the app's last failed window check; it reaches the user only
    // when it becomes the app's launch error.
    std::map<std::string, std::string> windowErrors;
    // Saved window number to the live window already known to stand for it.
    std::map<std::uint32_t, RestoreWindow> preserved;

    // Saved window number to the number of the first of `windows` that is the preserved window
    // (same number, process, app and launch); preserved windows not in the list are left out.
    // The result serves as the user's choices for window matching.
    std::map<std::uint32_t, std::uint32_t> choices(const std::vector<AppWindow>& windows) const;

    bool operator==(const AppWindowRecovery&) const = default;
};

} // namespace wynfold
