// The result page's decisions: the saved confirmation and the first-restore card, in its
// progress form while something runs and by the test restore's state otherwise.
#pragma once

#include "WynfoldCore/Guide/FirstRestoreState.h"

#include <optional>
#include <string>

namespace wynfold::ui {

struct ResultCardState {
    std::string setupName;
    bool isBusy = false;
    std::optional<FirstRestoreState> firstRestore;
    std::optional<std::string> preparation;   // of the running restore
    std::optional<std::string> currentWindow; // of the running restore
    std::optional<std::string> lastSummary;   // of the last restore's result
};

struct ResultCardPlan {
    bool inProgress = false; // spinner, title and "Stop"
    std::string title;
    std::string detail;
    bool showsRestoreButton = false;
    std::string restoreTitle; // "Restore Desk"
};

ResultCardPlan resultCardPlan(const ResultCardState& state);

// "Desk · 3 windows saved"; "windows" for every count.
std::string savedConfirmation(const std::string& name, std::size_t windowCount);

inline constexpr const char* missingSetupSentence =
    "That setup is no longer available. Go back and save a new one.";

} // namespace wynfold::ui
