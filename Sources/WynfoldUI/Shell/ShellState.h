// What the shell's decisions read of the app model, as plain values: the menus, the tray, the
// sidebar, the header and the status footer are pure functions of this state.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Navigation/AppSection.h"
#include "WynfoldCore/Restore/RestoreProgress.h"
#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Setups/SetupList.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct ShellState {
    struct Setup {
        UUID id;
        std::string name;
        bool operator==(const Setup&) const = default;
    };

    bool isBusy = false;
    bool hasAccessibility = true;
    bool desktopBackendAvailable = true;
    bool guidePresented = false;
    bool guideCompleted = true; // the setup guide was finished at least once
    bool canShowSettings = true;
    bool canSaveSetup = true;
    bool canUpdateSetupFromMenu = true;
    bool workspaceBusyForUpdate = false;
    bool updateWaitingToRestart = false;
    bool canCheckForUpdates = false; // a check can start now, or retry a failed updater start
    bool updatesConfigured = true;   // the build names an update feed
    bool hasSetupEditor = false;
    bool hasRestoreReview = false;
    bool hasUndoSnapshot = false;
    SetupList setups;                   // in the order of setups.json, shared with the model
    std::optional<UUID> currentSetupID; // the current setup, resolved against `setups`
    std::optional<RestoreProgress> restoreProgress;
    std::optional<RestoreResult> restoreResult;
    std::string lastStatus = "Ready.";
    std::optional<std::string> menuBarNotice;
    std::optional<std::string> setupUpdateToUndo; // the setup's current name
    AppSection selectedSection = AppSection::home;
    bool hasRestoreDetails = false;

    // The current setup's row, when there is one.
    std::optional<Setup> currentSetup() const;

    bool operator==(const ShellState&) const = default;
};

// Reads the model's state now.
ShellState readShellState(const WynfoldModel& model);

} // namespace wynfold::ui
