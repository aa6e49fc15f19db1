// One user Desktop of a screen, as the window server reports it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wynfold {

struct Desktop {
    // The managed Desktop id; valid only within one Desktop-service session.
    std::uint64_t id = 0;
    std::string displayID;           // Display::id of the screen that owns the Desktop
    std::int64_t index = 1;          // 1-based position among the screen's user Desktops
    bool isCurrent = false;          // the screen shows this Desktop now
    std::optional<std::string> uuid; // the Desktop's UUID, when reported

    bool operator==(const Desktop&) const = default;
};

} // namespace wynfold

template <> struct std::hash<wynfold::Desktop> {
    std::size_t operator()(const wynfold::Desktop& desktop) const noexcept {
        std::size_t hash = std::hash<std::uint64_t>{}(desktop.id);
        hash = hash * 31 + std::hash<std::string>{}(desktop.displayID);
        hash = hash * 31 + std::hash<std::int64_t>{}(desktop.index);
        hash = hash * 31 + (desktop.isCurrent ? 1 : 0);
        hash = hash * 31 + (desktop.uuid ? std::hash<std::string>{}(*desktop.uuid) + 1 : 0);
        return hash;
    }
};
