// What the Setups page shows above and instead of its cards: the screen count and "New setup",
// the one notice about missing window access or Desktop movement, the running restore's banner
// or the last result, and the empty state when nothing is saved.
#pragma once

#include "WynfoldUI/Setups/SetupsState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold::ui {

struct SetupsNotice {
    std::string title;
    std::string detail;
    std::string symbol;
    bool reviewAccess = false; // carries the "Review access" button

    bool operator==(const SetupsNotice&) const = default;
};

// The banner of a running restore: preparing (a spinner and the step) or counting (a bar).
struct RestoreProgressBanner {
    std::string title;                      // "Restoring " and the setup's name
    std::optional<std::string> preparation; // while preparing
    std::int64_t completed = 0;
    std::int64_t barTotal = 1; // the total, at least 1
    std::string caption;       // the sentence under the spinner row or the bar

    bool operator==(const RestoreProgressBanner&) const = default;
};

struct SetupsPagePlan {
    enum class RestoreRow { none, progress, result };

    std::string screens; // "2 screens · 5 Desktops"
    bool newSetupEnabled = false;
    std::optional<SetupsNotice> notice;
    RestoreRow restoreRow = RestoreRow::none;
    std::optional<RestoreProgressBanner> progress;
    bool showsEmptyState = false;

    bool operator==(const SetupsPagePlan&) const = default;
};

SetupsPagePlan setupsPagePlan(const SetupsState& state);
RestoreProgressBanner restoreProgressBanner(const RestoreProgress& progress);

// "2 screens · 3 Desktops", "1 screen · 1 Desktop".
std::string connectedScreensLine(std::int64_t screens, std::int64_t desktops);

// The delete confirmation's title, message and buttons.
struct DeleteConfirmation {
    std::string windowTitle; // "Delete setup"
    std::string title;       // "Delete “Desk”?"
    std::string message;

    static DeleteConfirmation of(const SavedSetup& setup);
};

} // namespace wynfold::ui
