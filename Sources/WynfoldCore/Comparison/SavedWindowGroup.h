// The saved windows of one app on one Desktop of one screen, as the setup views show them.
#pragma once

#include "WynfoldCore/Setups/SavedAssignment.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct SavedWindowGroup {
    struct ID {
        std::string application;              // the app key: app id, or "pid:" and the process id
        std::string display;                  // the saved screen's id
        std::optional<std::uint64_t> desktop; // the saved Desktop's id, when known
        // The Desktop index, only for windows saved without a Desktop id.
        std::optional<std::int64_t> legacyDesktopIndex;

        bool operator==(const ID&) const = default;
    };

    ID id;
    std::string appName;                      // of the group's first window
    std::string displayID;                    // of the group's first window
    std::int64_t desktopIndex = 1;            // of the group's first window
    std::vector<SavedAssignment> assignments; // in setup order; never empty

    bool operator==(const SavedWindowGroup&) const = default;
};

} // namespace wynfold

template <> struct std::hash<wynfold::SavedWindowGroup::ID> {
    std::size_t operator()(const wynfold::SavedWindowGroup::ID& id) const noexcept {
        std::size_t hash = std::hash<std::string>{}(id.application);
        hash = hash * 31 + std::hash<std::string>{}(id.display);
        hash = hash * 31 + (id.desktop ? std::hash<std::uint64_t>{}(*id.desktop) + 1 : 0);
        hash = hash * 31 +
               (id.legacyDesktopIndex ? std::hash<std::int64_t>{}(*id.legacyDesktopIndex) + 1 : 0);
        return hash;
    }
};
