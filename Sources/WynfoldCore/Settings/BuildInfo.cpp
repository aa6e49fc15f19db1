/*
 * Builds version texts from optional fields, each function with its own fallback: with both
 * absent, versionLine gives "Version 0.1.0 (1)" and shownVersion gives "Development".
 */
#include "WynfoldCore/Settings/BuildInfo.h"

namespace wynfold {

std::string versionLine(const BuildInfo& build) {
    return "Version " + build.shortVersion.value_or("0.1.0") + " (" +
           build.buildNumber.value_or("1") + ")";
}

std::string shownVersion(const BuildInfo& build) {
    return build.shortVersion.value_or("Development");
}

std::string shownBuildNumber(const BuildInfo& build) {
    return build.buildNumber.value_or("local");
}

} // namespace wynfold
