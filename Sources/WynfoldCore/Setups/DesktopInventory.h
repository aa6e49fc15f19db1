// The Desktops of one connected display, in order, as the planning rules see them.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wynfold {

struct DesktopInventory {
    std::string displayID;               // the display's id
    std::vector<std::uint64_t> desktops; // Desktop ids of the user Desktops, in display order
    // Desktop id to Desktop UUID, for the Desktops whose UUID is known.
    std::optional<std::map<std::uint64_t, std::string>> desktopUUIDs;
    std::optional<std::string> sessionID; // the display's Desktop-service session
};

} // namespace wynfold
