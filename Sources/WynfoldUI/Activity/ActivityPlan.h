// What the Activity page shows: three figures of this session (test moves, Desktop movement,
// window access) and the activity log newest first, each entry with its status symbol, its time
// of day and either its detail or, for a restore, links into that restore's details.
#pragma once

#include "Wynfold/Model/WynfoldModelForward.h"
#include "WynfoldCore/Activity/ActivityEntry.h"
#include "WynfoldCore/Text/TimeOfDayFormat.h"
#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Parts/RestoreResultLinkPlan.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct ActivityState {
    std::vector<ActivityEntry> activity; // newest first
    std::int64_t completedMoves = 0;
    bool desktopBackendAvailable = true;
    bool hasAccessibility = true;

    bool operator==(const ActivityState&) const = default;
};

// Reads the model's state now.
ActivityState readActivityState(const WynfoldModel& model);

struct MetricPlan {
    std::string value;
    std::string label;

    bool operator==(const MetricPlan&) const = default;
};

struct ActivityRowPlan {
    enum class Tint { accent, mint };

    UUID id;
    std::string symbol; // by outcome: "info.circle", "checkmark.circle.fill" or
                        // "exclamationmark.circle.fill"
    Tint tint = Tint::accent;
    std::string title;
    bool titleOpensDetails = false; // a restore's entry
    std::string time;
    std::optional<std::string> detail;    // shown unless the entry has result links
    std::vector<RestoreResultLink> links; // as the restore result banner has them

    bool operator==(const ActivityRowPlan&) const = default;
};

struct ActivityPlan {
    std::array<MetricPlan, 3> metrics;
    std::optional<EmptyContent> emptyState;
    std::vector<ActivityRowPlan> rows;

    bool operator==(const ActivityPlan&) const = default;
};

ActivityPlan activityPlan(const ActivityState& state, const TimeOfDayFormat& times);

} // namespace wynfold::ui
