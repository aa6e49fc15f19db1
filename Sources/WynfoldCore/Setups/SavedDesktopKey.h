// The key of one saved Desktop: its screen and Desktop id, or its index for windows saved
// without a Desktop id. Saved windows with equal keys share a Desktop.
#pragma once

#include "WynfoldCore/Setups/SavedAssignment.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wynfold {

struct SavedDesktopKey {
    std::string displayID;                   // the saved window's screen
    std::optional<std::uint64_t> desktopID;  // the saved Desktop's id, when known
    std::optional<std::int64_t> legacyIndex; // the Desktop index, only when there is no Desktop id

    static SavedDesktopKey of(const SavedAssignment& assignment) {
        return SavedDesktopKey{
            .displayID = assignment.displayID,
            .desktopID = assignment.desktopID,
            .legacyIndex = assignment.desktopID
                               ? std::nullopt
                               : std::optional<std::int64_t>(assignment.desktopIndex),
        };
    }

    auto operator<=>(const SavedDesktopKey&) const = default;
};

} // namespace wynfold

template <> struct std::hash<wynfold::SavedDesktopKey> {
    std::size_t operator()(const wynfold::SavedDesktopKey& key) const noexcept {
        std::size_t hash = std::hash<std::string>{}(key.displayID);
        hash = hash * 31 + (key.desktopID ? std::hash<std::uint64_t>{}(*key.desktopID) + 1 : 0);
        hash = hash * 31 + (key.legacyIndex ? std::hash<std::int64_t>{}(*key.legacyIndex) + 1 : 0);
        return hash;
    }
};
