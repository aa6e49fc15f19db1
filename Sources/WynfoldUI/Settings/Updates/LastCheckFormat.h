// The time of the last update check as the panel words it: the abbreviated date and the short
// time of the user's locale, "Dec 14, 2026, 9:41 PM" in US English.
#pragma once

#include "WynfoldCore/Foundation/Date.h"

#include <optional>
#include <string>

namespace wynfold::ui {

// `localeID` is an ICU locale id such as "en_US"; `timeZoneID` defaults to the system's zone.
std::string lastCheckText(Date date, const std::string& localeID,
                          const std::optional<std::string>& timeZoneID = std::nullopt);

} // namespace wynfold::ui
