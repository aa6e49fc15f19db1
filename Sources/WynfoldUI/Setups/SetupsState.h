// What the Setups page reads of the app model, as plain values. The live windows' pairing with
// each setup and its Desktop plan are read apart from the rest: they are the costly part, and
// only a change of the setups, the windows or the screens changes them.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Setups/SavedScreen.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace wynfold::ui {

// One saved setup with what the live windows say about it now.
struct SetupFacts {
    SavedSetup setup;
    std::int64_t matchedCount = 0;     // saved windows paired with a window open now
    std::int64_t desktopsToCreate = 0; // Desktops a restore would add

    bool operator==(const SetupFacts&) const = default;
};

struct SetupsState {
    std::int64_t screenCount = 0; // connected screens
    std::int64_t desktopCount = 0;
    bool isBusy = false;
    bool hasAccessibility = true;
    bool desktopBackendAvailable = true;
    bool canSaveSetup = true;
    bool canUpdateSetupFromMenu = true;
    bool currentSetupHasChanges = false;
    bool openClosedApps = true; // the global setting
    bool hasRestoreResult = false;
    std::optional<RestoreProgress> restoreProgress;
    std::optional<UUID> currentSetupID; // as stored; may name a setup that is gone
    std::vector<SetupFacts> setups;     // in the order of setups.json
    std::vector<SavedScreen> connectedScreens;

    bool operator==(const SetupsState&) const = default;
};

// Pairs the windows of the first `count` setups with the windows open now.
std::vector<SetupFacts> readSetupFacts(const WynfoldModel& model, std::size_t count);
// Reads the rest of the model's state now, around facts read before.
SetupsState readSetupsState(const WynfoldModel& model, std::vector<SetupFacts> setups);

} // namespace wynfold::ui
