// The links into a restore's details: one per result category with a count above 0, in the
// categories' order, each reading like "3 restored"; and the rest of the summary beside them.
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"

#include <optional>
#include <string>
#include <vector>

namespace wynfold::ui {

struct RestoreResultLink {
    RestoreResultCategory category;
    std::string title;   // the count and the lower-cased label, one form for every count
    std::string toolTip; // "See … windows"

    bool operator==(const RestoreResultLink&) const = default;
};

std::vector<RestoreResultLink> restoreResultLinks(const RestoreResult& result);
// What the summary says beside the categories (the Desktops, the windows not remembered), shown
// under the links as one line: "1 Desktop created · 1 extra Desktop removed". Nothing when the
// summary says nothing more.
std::optional<std::string> restoreResultNotes(const RestoreResult& result);

} // namespace wynfold::ui
