#include "WynfoldCore/Settings/BuildInfo.h"

namespace wynfold {

std::string versionLine(const BuildInfo& build) {
    return "Version " + build.shortVersion.value_or("0.1.0") + " (" +
           build.buildNumber.value_or("1") + ")";
}

std::string feedbackVersion(const BuildInfo& build) {
    return build.shortVersion.value_or("Development");
}

std::string feedbackBuild(const BuildInfo& build) {
    return build.buildNumber.value_or("local");
}

} // namespace wynfold
