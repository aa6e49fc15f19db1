/*
 * Turns a running restore's progress into the strings and figures its block shows, choosing the
 * caption by where the block sits and whether a preparation step is still running.
 */
#include "WynfoldUI/Parts/RestoreProgressPlan.h"

#include <algorithm>

namespace wynfold::ui {

RestoreProgressPlan restoreProgressPlan(const RestoreProgress& progress, ProgressCaption caption) {
    // A total of 0 gives a bar total of 1, so the bar never gets an empty range, while the count
    // text keeps the real figure: "0 of 0 windows checked".
    RestoreProgressPlan plan{.title = "Restoring " + progress.name,
                             .preparation = progress.preparation,
                             .completed = progress.completed,
                             .barTotal = std::max<std::int64_t>(progress.total, 1)};
    // "windows" whatever the count: "0 of 1 windows checked".
    const auto count = std::to_string(progress.completed) + " of " +
                       std::to_string(progress.total) + " windows checked";
    if (caption == ProgressCaption::count)
        plan.caption = count;
    else if (progress.preparation)
        plan.caption = "Windows or the workspace overview may appear briefly while Wynfold "
                       "prepares them. Stopping keeps completed changes to windows and Desktops.";
    else
        plan.caption = count + ". Stopping keeps completed moves.";
    return plan;
}

} // namespace wynfold::ui
