// What the restore details page shows of one result: its subtitle, the filter's choices, the
// app groups that pass the filter in the order of file names, and the Desktop section.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"
#include "WynfoldCore/Text/LocalizedStandardOrder.h"
#include "WynfoldUI/Results/RestoreAppResultGroup.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

// "Restore details · 12 windows": the restore's saved windows, whatever the filter.
std::string restoreDetailsSubtitle(const RestoreResult& result);

struct RestoreFilterChoice {
    std::optional<RestoreResultCategory> category; // absent: all windows
    std::string title;                             // "All windows", "Left out (2)", …

    bool operator==(const RestoreFilterChoice&) const = default;
};
// "All windows", then one choice per category that has a link.
std::vector<RestoreFilterChoice> restoreFilterChoices(const RestoreResult& result);

// The windows in `category` (all without one) grouped by app, sorted by the groups' display
// names in `order`; groups whose names compare equal keep the result's order.
std::vector<RestoreAppResultGroup>
restoreAppResultGroups(const RestoreResult& result, std::optional<RestoreResultCategory> category,
                       const LocalizedStandardOrder& order);

// The lines under the "Desktops" heading, or none when the restore neither created nor
// cleaned up a Desktop and its clean-up had no error.
std::optional<std::vector<std::string>> desktopDetailLines(const RestoreResult& result);

} // namespace wynfold::ui
