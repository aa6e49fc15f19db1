// How a Desktop that a restore creates or cleans up is named to the user. Where the screens share
// their Desktops (one set of workspaces spans every monitor, as on X11), a Desktop belongs to no
// one screen and is named alone; where each screen has Desktops of its own, by its screen.
#pragma once

#include <cstdint>
#include <string>

namespace wynfold::desktopNames {

// "Studio · Desktop 5", or "Desktop 5" where the Desktops are shared.
std::string desktop(const std::string& screen, std::int64_t index, bool shared);
// " on Studio", or nothing where the Desktops are shared: "Checking extra Desktops on Studio…".
std::string onScreen(const std::string& screen, bool shared);

} // namespace wynfold::desktopNames
