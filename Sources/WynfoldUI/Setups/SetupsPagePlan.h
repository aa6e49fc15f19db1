// What the Setups page shows above and instead of its cards: the screen count and "New setup",
// the one notice about missing window access or Desktop movement, the running restore's banner
// or the last result, and the empty state when nothing is saved.
#pragma once

#include "WynfoldUI/Parts/RestoreProgressPlan.h"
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

struct SetupsPagePlan {
    enum class RestoreRow { none, progress, result };

    std::string screens; // "2 screens · 5 Desktops"
    bool newSetupEnabled = false;
    std::optional<SetupsNotice> notice;
    RestoreRow restoreRow = RestoreRow::none;
    std::optional<RestoreProgressPlan> progress;
    bool showsEmptyState = false;

    bool operator==(const SetupsPagePlan&) const = default;
};

SetupsPagePlan setupsPagePlan(const SetupsState& state);

// "2 screens · 3 Desktops", and "1 screens · 1 Desktops": no singular for either count.
std::string connectedScreensLine(std::int64_t screens, std::int64_t desktops);

// The delete confirmation's title, message and buttons.
struct DeleteConfirmation {
    std::string windowTitle; // "Delete setup"
    std::string title;       // "Delete Desk?"
    std::string message;

    static DeleteConfirmation of(const SavedSetup& setup);
};

} // namespace wynfold::ui
