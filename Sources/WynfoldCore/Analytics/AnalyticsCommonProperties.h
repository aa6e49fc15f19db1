// The seven properties the queue adds to every usage event: which app, surface and environment,
// the schema, and the app's and the system's versions.
#pragma once

#include "WynfoldCore/Settings/BuildInfo.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace wynfold {

// The platform the events come from: the one this program is built for.
inline constexpr std::string_view analyticsSurface = "linux";

// The system's version as "major.minor" from a version text such as "26.0.1" (gives "26.0") or
// "12" (gives "12.0"); "unknown" when the text does not start with a number.
std::string analyticsOSVersion(std::string_view systemVersion);

// "app", "surface", "environment", "schema_version", "app_version" and "app_build" (a missing
// version or build is "unknown") and "os_version".
nlohmann::json commonAnalyticsProperties(const BuildInfo& build, std::string_view osVersion);

} // namespace wynfold
