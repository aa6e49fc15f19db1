// One line of the app's activity log: what happened, when, and whether it went well. The log
// lives in memory only and starts empty at every launch.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Foundation/UUID.h"
#include "WynfoldCore/Results/RestoreResult.h"

#include <optional>
#include <string>

namespace wynfold {

struct ActivityEntry {
    UUID id;           // new for every entry
    Date time;         // when the entry was added
    std::string title; // first line, e.g. "Screen setup changed"
    std::string detail;
    std::optional<bool> succeeded; // true: done; false: needs the user; absent: a plain note
    // The whole result of a restore, for its details view; the only field that may change after
    // the entry was added.
    std::optional<RestoreResult> restoreResult;

    bool operator==(const ActivityEntry&) const = default;
};

} // namespace wynfold
