// The app-reopen requests and their launch records, which the app model keeps for the life of
// the process: a later recovery call, or a later restore, sees an earlier call's request still
// coming up and does not open the app a second time. Only app recovery reads and writes them,
// and only its own rules remove an entry; a request and its launch are written and removed
// together. Beside them, the starts of single saved windows' own programs, each tied to its
// saved window until its window shows or the start fails.
#pragma once

#include "WynfoldCore/Recovery/AppLaunchAttempt.h"
#include "WynfoldCore/Recovery/ApplicationLaunch.h"
#include "WynfoldCore/Recovery/WindowLaunchAttempt.h"

#include <map>
#include <string>

namespace wynfold {

struct AppReopenRecords {
    std::map<std::string, AppLaunchAttempt> appReopenRequests; // by app id
    ApplicationLaunches appReopenLaunches;                     // by app id
    WindowLaunchAttempts windowLaunches;                       // by setup and saved window number

    void forget(const std::string& bundleID) {
        appReopenRequests.erase(bundleID);
        appReopenLaunches.erase(bundleID);
    }
};

} // namespace wynfold
