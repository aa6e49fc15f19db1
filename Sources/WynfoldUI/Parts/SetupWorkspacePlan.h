// A setup's saved workspace as the workspace view draws it: a section per saved screen with its
// name, counts and the connected screen it restores on, a card per saved Desktop and a tile per
// app, worded for a saved setup or for a preview of windows not saved yet.
#pragma once

#include "WynfoldCore/Comparison/SavedWindowGroup.h"
#include "WynfoldCore/Setups/SavedScreen.h"
#include "WynfoldCore/Setups/SavedSetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

// What the workspace shows: a saved setup ("2 saved Desktops", "Saved Desktop 1") or a preview of
// windows not saved yet ("2 Desktops", "Desktop 1").
enum class SetupWorkspaceKind { saved, preview };

struct SavedAppTilePlan {
    SavedWindowGroup::ID id;
    std::string bundleID; // of the app's first saved window; may be empty
    std::string appName;
    std::int64_t windowCount = 0; // a badge from 2 on
    std::string summary;          // "Editor, 3 saved windows"
    // What a restore runs to reopen the app's windows where no app entry opens them: one line
    // per command ("Reopens by running: /usr/bin/xterm -T Notes"), each once, cut to a bound,
    // and after a command that a wrapper started a line naming what the wrapper changed.
    std::vector<std::string> reopens;

    bool showsBadge() const { return windowCount >= 2; }
    // The summary, then what a reopen runs, a line each.
    std::string toolTip() const;
    bool operator==(const SavedAppTilePlan&) const = default;
};

struct SavedDesktopCardPlan {
    std::string title;          // "Desktop 2"
    std::string windows;        // "3 windows"
    std::string accessibleName; // "Saved Desktop 2"
    std::vector<SavedAppTilePlan> apps;

    bool operator==(const SavedDesktopCardPlan&) const = default;
};

struct SavedScreenSectionPlan {
    std::string displayID;
    std::string symbol; // "laptopcomputer" or "display"
    std::string name;
    std::string counts;                // "2 saved Desktops · 5 apps"
    std::optional<std::string> target; // "Restores on Office Display"
    std::vector<SavedDesktopCardPlan> desktops;

    bool operator==(const SavedScreenSectionPlan&) const = default;
};

std::vector<SavedScreenSectionPlan>
setupWorkspacePlan(const SavedSetup& setup, const std::vector<SavedScreen>& connectedScreens,
                   SetupWorkspaceKind kind);

} // namespace wynfold::ui
