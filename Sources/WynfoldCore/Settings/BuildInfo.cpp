#include "WynfoldCore/Settings/BuildInfo.h"

namespace wynfold {

std::string versionLine(const BuildInfo& build) {
    return "Version " + shownVersion(build) + " (" + shownBuildNumber(build) + ")";
}

std::string shownVersion(const BuildInfo& build) {
    return build.shortVersion.value_or("Development");
}

std::string shownBuildNumber(const BuildInfo& build) {
    return build.buildNumber.value_or("local");
}

} // namespace wynfold
