// A running restore as its progress block shows it: preparing (a spinner and the step) or
// counting (a bar and how far it got).
#pragma once

#include "WynfoldCore/Restore/RestoreProgress.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold::ui {

struct RestoreProgressPlan {
    std::string title;                      // "Restoring " and the setup's name
    std::optional<std::string> preparation; // shown with a spinner in place of the bar
    std::int64_t completed = 0;
    std::int64_t barTotal = 1; // the total, at least 1
    std::string caption;       // the sentence under the spinner row or the bar

    bool operator==(const RestoreProgressPlan&) const = default;
};

// What the caption says: the count alone ("2 of 5 windows checked", where the block sits in a
// card that has no room for more), or the count and what stopping keeps, with the explanation
// of the preparation while it runs (a block of its own on a page).
enum class ProgressCaption { count, countAndStopping };

RestoreProgressPlan restoreProgressPlan(const RestoreProgress& progress, ProgressCaption caption);

} // namespace wynfold::ui
