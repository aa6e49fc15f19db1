// What the Home page reads of the app model, as plain values: every decision of the page is a
// pure function of this state.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Comparison/SetupChangeTracker.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Home/HomeScreen.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SavedSetup.h"
#include "WynfoldCore/Setups/SetupList.h"

#include <memory>
#include <optional>
#include <vector>

namespace wynfold::ui {

struct HomeState {
    SetupList setups;                   // in the order of setups.json
    std::optional<UUID> currentSetupID; // as stored; may name a setup that is gone
    bool isBusy = false;
    bool hasAccessibility = true;
    bool desktopBackendAvailable = true;
    SetupChangeTracker setupChangeTracker;
    bool currentSetupHasChanges = false;
    std::optional<RestoreProgress> restoreProgress;
    std::optional<RestoreResult> restoreResult;
    bool canSaveSetup = true;
    bool canUpdateSetupFromMenu = true;
    bool canRestoreFromHome = true;
    std::vector<HomeScreen> homeScreens;

    // The active setup: the stored current one, or the only setup when none is stored.
    std::shared_ptr<const SavedSetup> activeSetup() const;

    bool operator==(const HomeState&) const = default;
};

// Reads the model's state now.
HomeState readHomeState(const WynfoldModel& model);

} // namespace wynfold::ui
