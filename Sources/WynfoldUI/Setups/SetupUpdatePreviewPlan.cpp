/*
 * Works out the preview's box height and two of its sentences, apart from the widgets.
 */
#include "WynfoldUI/Setups/SetupUpdatePreviewPlan.h"

#include "WynfoldCore/Text/CountedNoun.h"

#include <algorithm>

namespace wynfold::ui {

// Three apps give 3 × 58 + 14 = 188; four would give 246 and are held at 240.
int changedAppsBoxHeight(std::size_t apps) {
    constexpr std::size_t rowHeight = 58, padding = 14, tallest = 240;
    return static_cast<int>(std::min(apps * rowHeight + padding, tallest));
}

std::string updatedWindowCountLine(std::int64_t windowCount) {
    return counted(windowCount, "window", "windows") +
           " in the updated setup. You can undo this update.";
}

std::optional<std::string> omittedAppsLine(const std::vector<std::string>& omittedApps) {
    if (omittedApps.empty())
        return std::nullopt;
    std::string names;
    // The separator goes in front of a name once the list has text, so none trails.
    for (const auto& name : omittedApps)
        names += (names.empty() ? "" : ", ") + name;
    return "Could not capture: " + names + ". These windows will not be included.";
}

} // namespace wynfold::ui
