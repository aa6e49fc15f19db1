// The identifiers of the apps the tests open on the simulated desktop.
#pragma once

#include "WynfoldCore/Setups/BrowserProfile.h"

#include <string>

namespace wynfold::testing {

inline constexpr const char* editorID = "org.example.Editor";
inline constexpr const char* terminalID = "org.example.Terminal";
inline const std::string chromeID(BrowserProfile::browserBundleID);

} // namespace wynfold::testing
