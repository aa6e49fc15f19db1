// One row of the review's windows section: which saved window it stands for, which live windows
// it offers, and how its picker reads and writes the sheet's working answer. Every value is
// derived anew from the request and the current answer, so a pick in one row changes what the
// others offer.
#pragma once

#include "WynfoldCore/Restore/RestoreChoices.h"
#include "WynfoldCore/Restore/RestoreReviewRequest.h"
#include "WynfoldUI/Review/PickerOption.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

// Live windows of the same app that no other saved window holds, that the restore's matching
// would take for this saved window (a window whose process runs another command is not) and,
// for a saved browser window with a profile, that show the same profile folder; in the
// request's order.
std::vector<AppWindow> candidates(const SavedAssignment& assignment,
                                  const RestoreReviewRequest& request,
                                  const RestoreChoices& choices);
// The name of the saved window's screen among the setup's saved screens.
std::string savedScreenName(const SavedAssignment& assignment, const RestoreReviewRequest& request);
// A live window as the picker offers it: its profile, title and position among the row's
// current candidates, so a pick in another row can renumber it.
std::string windowLabel(const AppWindow& window, const std::vector<AppWindow>& candidates);

// The picker's selection: "skip", "choose" or the live window number in decimal.
std::string windowSelection(const SavedAssignment& assignment, const RestoreChoices& choices);
// Clears the row, then leaves it out ("skip") or gives it the window number the text reads as.
void selectWindow(RestoreChoices& choices, std::uint32_t savedWindowID, const std::string& text);

struct WindowChoicePlan {
    std::string appName;
    std::optional<std::string> profileName;
    std::string savedPlace; // title · saved screen · Desktop n
    std::optional<std::string> hint;
    std::string pickerLabel; // for assistive technology only
    // "Choose a window…" and "Leave this window out", then the candidates.
    std::vector<PickerOption> options;
    std::string selection; // may name a window the options do not offer
    // Shown while the selection names no option: a pick that is not among the candidates (one
    // the request's initial choices carry) shows its window number. Empty otherwise.
    std::string placeholder;
    bool enabled = true; // false while the saved screen is skipped

    bool operator==(const WindowChoicePlan&) const = default;
};

WindowChoicePlan windowChoicePlan(const SavedAssignment& assignment,
                                  const RestoreReviewRequest& request,
                                  const RestoreChoices& choices);

} // namespace wynfold::ui
