// What the active-setup card at the top of the Home page shows: the current setup with its
// status and buttons, or the invitation to save or choose one; the notice about missing window
// access or Desktop movement; the running restore's progress; and whether the last restore's
// result banner shows below the card.
#pragma once

#include "WynfoldUI/Home/HomeState.h"
#include "WynfoldUI/Parts/RestoreProgressPlan.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold::ui {

// The card's status line: a text, with a symbol for two of its variants.
struct HomeStatus {
    std::string text;
    std::optional<std::string> symbol;

    bool operator==(const HomeStatus&) const = default;
};

// The status of the current setup `setupID`: the first rule that applies, from a running
// restore down to "Checking window layout…".
HomeStatus homeStatus(const HomeState& state, const UUID& setupID);

struct ActiveSetupPlan {
    enum class Notice { none, windowAccess, desktopMovement };

    std::optional<UUID> setupID; // the active setup; absent for the invitation
    std::string caption;         // "ACTIVE SETUP" or "SAVED SETUPS"
    std::string title;           // the setup's name, or "Select a setup" / "Save a setup"
    std::optional<std::string> explanation; // only without an active setup
    std::optional<HomeStatus> status;       // only with an active setup
    bool restoreEnabled = false;
    std::string restoreToolTip;
    bool updateEnabled = false;
    std::string saveTitle; // only without an active setup
    bool saveEnabled = false;
    Notice notice = Notice::none;
    std::string noticeText;
    std::optional<RestoreProgressPlan> progress; // its caption: "2 of 5 windows checked"

    bool operator==(const ActiveSetupPlan&) const = default;
};

ActiveSetupPlan activeSetupPlan(const HomeState& state);

} // namespace wynfold::ui
