// How an app is opened.
#pragma once

#include <string>
#include <vector>

namespace wynfold::platform {

struct OpenConfiguration {
    bool activates = true; // bring the app to the front
    bool addsToRecentItems = true;
    bool createsNewApplicationInstance = false;
    std::vector<std::string> arguments; // passed to the app's process, never to a shell

    bool operator==(const OpenConfiguration&) const = default;
};

} // namespace wynfold::platform
