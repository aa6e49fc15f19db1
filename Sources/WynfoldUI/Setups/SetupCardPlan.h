// What one setup's card shows: its counts and Active badge, whether Restore and the options
// menu's entries can be used, the app-opening choices, the match row with its saved time, and
// the notes about closed apps, Desktops to create, missing window sizes and browser windows saved
// without their profiles.
#pragma once

#include "WynfoldCore/Setups/AppOpeningPolicy.h"
#include "WynfoldCore/Text/SavedDateFormat.h"
#include "WynfoldUI/Setups/SetupsState.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

// The first reason, in this order, why a restore cannot start from the card.
enum class RestoreBlock { none, busy, noWindowAccess, noDesktopMovement, noScreen };

// One entry of the "Open closed apps" choice.
struct AppOpeningChoice {
    AppOpeningPolicy policy = AppOpeningPolicy::useGlobal;
    std::string title;
    bool checked = false;

    bool operator==(const AppOpeningChoice&) const = default;
};

struct SetupCardPlan {
    UUID setupID;
    std::string name;
    bool isCurrent = false; // shows the Active badge
    std::string counts;     // "1 app · 3 windows · 2 screens"

    RestoreBlock restoreBlock = RestoreBlock::none;
    std::string restoreAccessibleName; // "Restore " and the name: every card has the button
    std::string restoreToolTip;

    // The options menu.
    bool menuEnabled = false; // off while something runs
    std::string optionsName;  // "Options for " and the name
    bool restoreOptionsEnabled = false;
    std::vector<AppOpeningChoice> appOpening;
    bool updateEnabled = false; // "Update from current windows…"

    bool showsUpdatePrompt = false;
    bool updatePromptEnabled = false;

    bool allMatched = false; // the match dot is mint, else accent
    std::string matches;     // "All windows matched" or "3 of 5 windows matched"
    std::string savedAt;     // "Mar 14, 2:05 PM"
    std::string savedAtToolTip;

    std::optional<std::string> appOpeningNote;
    std::optional<std::string> desktopNote;
    bool showsSizeNote = false;
    // What a screen reader calls the "Apps & destinations" toggle: every card has one.
    std::string detailsName; // "Apps & destinations for " and the name
    // Shown with the details: the browser windows saved without their profiles.
    std::optional<std::string> profileNote;

    bool restoreEnabled() const { return restoreBlock == RestoreBlock::none; }

    bool operator==(const SetupCardPlan&) const = default;
};

// The setup the model counts as active: the stored current one, or the only setup when none is
// stored.
std::optional<UUID> activeSetupID(const SetupsState& state);

// Distinct apps (app id, or process id for an app without one) among the saved windows.
std::int64_t savedAppCount(const SavedSetup& setup);
// Distinct screens among the saved windows.
std::int64_t savedScreenCount(const SavedSetup& setup);

SetupCardPlan setupCardPlan(const SetupFacts& facts, const SetupsState& state,
                            const std::optional<UUID>& activeID, const SavedDateFormat& dates);

inline constexpr const char* sizeNoteText =
    "Update from current windows to remember window sizes for this setup.";

} // namespace wynfold::ui
