// The window manager's stand-in app, as every backend presents it and the engine looks for it: it
// owns the workspace overview, and its process marks the Desktop-service session.
#pragma once

namespace wynfold::platform {

inline constexpr const char* dockBundleID = "com.apple.dock";
// Where the overview is installed; opening this location shows it.
inline constexpr const char* missionControlLocation = "/System/Applications/Mission Control.app";

} // namespace wynfold::platform
