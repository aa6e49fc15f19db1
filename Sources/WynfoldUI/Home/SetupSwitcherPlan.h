// What the Switch setup section of the Home page shows: up to three saved setups other than the
// active one, newest first, each as a tile with its apps and a Restore button; or, without
// other setups, the invitation to save another.
#pragma once

#include "WynfoldCore/Comparison/SavedWindowGroup.h"
#include "WynfoldUI/Home/HomeState.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

// The setups other than the active one, latest `savedAt` first (a stable order, so setups saved
// at the same instant keep their order), at most three.
std::vector<SavedSetup> otherSetups(const HomeState& state);

// One group per app of the setup, whatever number of Desktops it occupies: each app's first
// destination, sorted by app name, then app key, in plain text order.
std::vector<SavedWindowGroup> shortcutApps(const SavedSetup& setup);

struct SetupShortcutPlan {
    struct Icon {
        std::string bundleID; // of the app's first saved window; may be empty
        std::string appName;  // the icon's tooltip

        bool operator==(const Icon&) const = default;
    };

    UUID setupID;
    std::string name;
    std::string details;              // "5 windows · 2 screens"
    std::vector<Icon> icons;          // the first four apps
    std::optional<std::string> extra; // "+2" for six apps
    bool restoreEnabled = false;
    std::string restoreAccessibleName; // "Restore " and the name

    bool operator==(const SetupShortcutPlan&) const = default;
};

SetupShortcutPlan setupShortcutPlan(const SavedSetup& setup, bool canRestore);

struct SetupSwitcherPlan {
    std::vector<SetupShortcutPlan> shortcuts; // none: the invitation shows
    bool newSetupEnabled = false;

    bool operator==(const SetupSwitcherPlan&) const = default;
};

SetupSwitcherPlan setupSwitcherPlan(const HomeState& state);

} // namespace wynfold::ui
