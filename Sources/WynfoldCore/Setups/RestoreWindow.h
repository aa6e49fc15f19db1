// The identity of one live window, also kept as a saved window's last match.
#pragma once

#include "WynfoldCore/Foundation/Date.h"
#include "WynfoldCore/Setups/SavedWindowIdentity.h"

#include <cstdint>
#include <optional>
#include <string>

namespace wynfold {

struct RestoreWindow {
    std::uint32_t id = 0;                        // window number
    std::int32_t pid = 0;                        // process id of the window's app
    std::string bundleID;                        // the app's id
    std::optional<Date> launchDate;              // launch time of the app's process
    std::optional<std::string> title;            // the window's readable title
    std::optional<SavedWindowIdentity> identity; // accessibility identifier, document, profile

    // True when both records describe the same window of the same app launch: same number,
    // process and app id, and launch dates equal or both absent. The title and identity clues
    // may have changed since.
    bool hasSameIdentity(const RestoreWindow& other) const {
        return id == other.id && pid == other.pid && bundleID == other.bundleID &&
               launchDate == other.launchDate;
    }

    bool operator==(const RestoreWindow&) const = default;
};

} // namespace wynfold
