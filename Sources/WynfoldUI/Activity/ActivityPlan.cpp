/*
 * Makes the page's content out of the model's state, without touching a widget. readActivityState
 * gathers the four values the page depends on, and activityPlan works from those and the time
 * format alone, keeping the rows in the order of the log.
 */
#include "WynfoldUI/Activity/ActivityPlan.h"

#include "Wynfold/Model/WynfoldModel.h"

namespace wynfold::ui {
namespace {

ActivityRowPlan rowPlan(const ActivityEntry& entry, const TimeOfDayFormat& times) {
    ActivityRowPlan row{.id = entry.id, .title = entry.title, .time = times.format(entry.time)};
    // The outcome has three states, and this tests whether there is one at all, not whether it is
    // true: none gives the info symbol, true the check mark in mint, false the exclamation mark.
    // Only success sets a tint; the others keep the plan's default.
    if (!entry.succeeded) {
        row.symbol = "info.circle";
    } else if (*entry.succeeded) {
        row.symbol = "checkmark.circle.fill";
        row.tint = ActivityRowPlan::Tint::mint;
    } else {
        row.symbol = "exclamationmark.circle.fill";
    }
    // A row gets either links or a detail, so a restore's own detail text is not shown.
    if (entry.restoreResult) {
        row.titleOpensDetails = true;
        row.links = restoreResultLinks(*entry.restoreResult);
    } else {
        row.detail = entry.detail;
    }
    return row;
}

} // namespace

ActivityState readActivityState(const WynfoldModel& model) {
    return {.activity = model.status().activity(),
            .completedMoves = model.moveTest().completedMoves(),
            .desktopBackendAvailable = model.picture().desktopBackendAvailable(),
            .hasAccessibility = model.picture().hasAccessibility()};
}

ActivityPlan activityPlan(const ActivityState& state, const TimeOfDayFormat& times) {
    ActivityPlan plan{
        .metrics = {
            MetricPlan{std::to_string(state.completedMoves), "MOVES THIS SESSION"},
            MetricPlan{state.desktopBackendAvailable ? "Ready" : "Unavailable", "DESKTOP MOVEMENT"},
            MetricPlan{state.hasAccessibility ? "Allowed" : "Needed", "WINDOW ACCESS"}}};
    // Set only for an empty log, so a plan has either an empty state or rows.
    if (state.activity.empty())
        plan.emptyState =
            EmptyContent{.symbol = "clock",
                         .title = "No activity yet",
                         .description = "Moves and setup changes from this session will appear "
                                        "here."};
    for (const auto& entry : state.activity)
        plan.rows.push_back(rowPlan(entry, times));
    return plan;
}

} // namespace wynfold::ui
