// The browser's profile-window request and its launch record, which the app model keeps for the
// life of the process: a later recovery call, or a later restore, goes on resolving a request an
// earlier one made, and asks for no other window while it is open. Only app recovery reads and
// writes them; a request leaves, with its launch, only when it resolves.
#pragma once

#include "WynfoldCore/Recovery/ApplicationLaunch.h"
#include "WynfoldCore/Recovery/ChromeWindowOpenAttempt.h"

#include <map>
#include <string>

namespace wynfold {

struct ChromeWindowRequestRecords {
    // By profile folder. A request is made only while none is open, so there is at most one.
    std::map<std::string, ChromeWindowOpenAttempt> chromeWindowOpenRequests;
    ApplicationLaunches chromeWindowLaunches; // by profile folder

    void forget(const std::string& directory) {
        chromeWindowOpenRequests.erase(directory);
        chromeWindowLaunches.erase(directory);
    }
};

} // namespace wynfold
