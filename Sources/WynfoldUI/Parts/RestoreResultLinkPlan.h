// The links into a restore's details: one per result category with a count above 0, in the
// categories' order, each reading like "3 restored".
#pragma once

#include "WynfoldCore/Results/RestoreResult.h"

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

} // namespace wynfold::ui
