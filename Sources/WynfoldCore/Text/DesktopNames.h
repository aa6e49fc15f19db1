// How a Desktop that a restore creates or cleans up is named to the user. Where two or more
// screens share their Desktops (one set of workspaces spans every monitor, as on X11), a Desktop
// belongs to no one screen and is named alone; where each screen has Desktops of its own, or one
// screen is connected, by its screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace wynfold::desktopNames {

// Whether Desktops are named alone: `changesApplyToEveryScreen`, the platform's word that a
// Desktop added or removed on one screen is added or removed on all; `screenCount`, the screens
// connected now.
bool sharedByScreens(bool changesApplyToEveryScreen, std::size_t screenCount);

// "Studio · Desktop 5", or "Desktop 5" where the Desktops are shared.
std::string desktop(const std::string& screen, std::int64_t index, bool shared);
// " on Studio", or nothing where the Desktops are shared: "Checking extra Desktops on Studio…".
std::string onScreen(const std::string& screen, bool shared);

} // namespace wynfold::desktopNames
