// The question a restore puts to the review sheet: the setup's remaining windows, the connected
// screens and the live windows to choose from, with the choices made so far.
#pragma once

#include "WynfoldCore/Engine/AppWindow.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Matching/CommandLineMatch.h"
#include "WynfoldCore/Restore/RestoreChoices.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldCore/Setups/SavedScreen.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace wynfold {

struct RestoreReviewRequest {
    UUID id = UUID::random();
    UUID revision = UUID::random(); // a new revision resets the sheet's working choices
    SavedSetup setup;               // without the saved windows already taken up
    std::vector<SavedScreen> screens;
    std::vector<AppWindow> windows; // live windows no saved window has claimed
    // What the restore's matching knows of the command lines of those windows' processes: a
    // window it keeps from a saved window is never offered for it.
    CommandLineMatch commandLines;
    RestoreChoices initial;
    std::map<std::string, std::string> launchErrors; // app id to the user's sentence
    // Saved window number to the sentence on why its own start failed; before its app's.
    std::map<std::uint32_t, std::string> windowLaunchErrors;
    bool reviewAllWindows = false;
    std::set<std::uint32_t> unavailable; // saved windows without a candidate
    std::int64_t completedCount = 0;
    std::vector<BrowserProfile> availableProfiles;
    std::set<std::string> lockedScreens; // saved screens whose target can no longer change

    // The saved windows the sheet lists, in setup order: never those without a candidate, and,
    // unless every window is reviewed, not those the initial choices already pair with a window.
    std::vector<SavedAssignment> assignments() const;

    bool operator==(const RestoreReviewRequest&) const = default;
};

} // namespace wynfold
