/*
 * Derives the sidebar's markers, the step counter and the spoken row names from one ordered table,
 * guideStepRows(). A step is first turned into its position in that table, and the other functions
 * compare or print that number, so adding or moving a row changes them all together. Headings
 * stand apart: they are chosen per step and need no row.
 */
#include "WynfoldUI/Guide/GuideStepPlan.h"

namespace wynfold::ui {

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<GuideStepRow>& guideStepRows() {
    static const std::vector<GuideStepRow> rows{
        {OnboardingStep::welcome, "Overview", "Save and restore layouts"},
        {OnboardingStep::access, "Allow window access", "Through the window manager"},
        {OnboardingStep::save, "Preview and save", "Use the current layout"},
    };
    return rows;
}

// The save step gives 2. The result step has no row and gives 3, one past the last position.
int currentStepPosition(OnboardingStep step) {
    const auto& rows = guideStepRows();
    for (std::size_t index = 0; index < rows.size(); ++index)
        if (rows[index].step == step)
            return static_cast<int>(index);
    return static_cast<int>(rows.size());
}

// For the result step the current position is 3, so rows 0 to 2 all compare lower and are done,
// and none is current.
StepMarker stepMarker(int position, OnboardingStep step) {
    const int current = currentStepPosition(step);
    if (position < current)
        return StepMarker::done;
    return position == current ? StepMarker::current : StepMarker::upcoming;
}

std::string stepCounter(OnboardingStep step) {
    const int current = currentStepPosition(step);
    const int count = static_cast<int>(guideStepRows().size());
    // The count itself stands for "no row". This test must come first, or the text below would
    // read "STEP 4 OF 3".
    if (current == count)
        return "READY TO USE";
    return "STEP " + std::to_string(current + 1) + " OF " + std::to_string(count);
}

std::string stepRowAccessibleName(int position, OnboardingStep step) {
    // at() throws std::out_of_range for a position without a row, and a negative one turns into a
    // huge index and throws too.
    const auto& row = guideStepRows().at(static_cast<std::size_t>(position));
    auto name = "Step " + std::to_string(position + 1) + ": " + row.title;
    if (stepMarker(position, step) == StepMarker::current)
        name += ", current";
    return name;
}

StepHeading stepHeading(OnboardingStep step, bool hasWorkspaceOverview) {
    switch (step) {
    case OnboardingStep::welcome:
        return {"Save and restore window layouts",
                "Save each window’s screen, Desktop, position, and size, then restore that setup "
                "when you need it."};
    case OnboardingStep::access:
        return {
            "Allow window access",
            "Allow window access in this desktop environment to save and restore your windows."};
    case OnboardingStep::desktops:
        if (!hasWorkspaceOverview)
            return {"Arrange Desktops", "Desktops are the workspaces you switch between on your "
                                        "panel. Arrange your apps on them before saving."};
        return {"Arrange Desktops", "Desktops are the spaces you switch between in the workspace "
                                    "overview. Arrange your apps there before saving."};
    case OnboardingStep::save:
        return {"Save the current layout",
                "These windows will be saved with their positions, sizes, screens, and Desktops."};
    case OnboardingStep::result:
        return {"Setup saved", "Test restoring the saved layout or open Home."};
    }
    // Reached when the value matches no case; the heading is then empty.
    return {};
}

} // namespace wynfold::ui
