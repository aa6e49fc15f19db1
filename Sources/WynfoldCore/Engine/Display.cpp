/*
 * Flattens a screen's Desktops into an id list and a UUID lookup.
 */
#include "WynfoldCore/Engine/Display.h"

namespace wynfold {

DesktopInventory Display::inventory() const {
    // The map is created even when no UUID is known, because the loop below writes through it
    // unchecked.
    DesktopInventory result{.displayID = id,
                            .desktopUUIDs = std::map<std::uint64_t, std::string>(),
                            .sessionID = sessionID};
    for (const auto& desktop : desktops) {
        result.desktops.push_back(desktop.id);
        if (desktop.uuid)
            result.desktopUUIDs->emplace(desktop.id, *desktop.uuid);
    }
    return result;
}

} // namespace wynfold
