/*
 * Shortens a system version to two numbers and assembles the properties that describe the app and
 * its system. The two functions are separate steps: the second takes osVersion exactly as given.
 */
#include "WynfoldCore/Analytics/AnalyticsCommonProperties.h"

#include <cctype>

namespace wynfold {
namespace {

// The leading digits of `text`, taken off it; empty when it starts with something else.
std::string_view takeNumber(std::string_view& text) {
    // The digits stay text, so a long number cannot overflow. The cast matters because isdigit is
    // undefined for negative char values.
    std::size_t length = 0;
    while (length < text.size() && std::isdigit(static_cast<unsigned char>(text[length])))
        ++length;
    const auto number = text.substr(0, length);
    text.remove_prefix(length);
    return number;
}

} // namespace

std::string analyticsOSVersion(std::string_view systemVersion) {
    const auto major = takeNumber(systemVersion);
    if (major.empty())
        return "unknown";
    std::string_view minor;
    // With "26.0.1", major is "26", ".0" gives minor "0", and the remaining ".1" is ignored. "12"
    // and "12.x" both leave minor empty.
    if (systemVersion.starts_with('.')) {
        systemVersion.remove_prefix(1);
        minor = takeNumber(systemVersion);
    }
    return std::string(major) + "." + (minor.empty() ? "0" : std::string(minor));
}

nlohmann::json commonAnalyticsProperties(const BuildInfo& build, std::string_view osVersion) {
    return nlohmann::json{{"app", "wynfold"},
                          {"surface", analyticsSurface},
                          {"environment", "production"},
                          {"schema_version", 2},
                          {"app_version", build.shortVersion.value_or("unknown")},
                          {"app_build", build.buildNumber.value_or("unknown")},
                          {"os_version", osVersion}};
}

} // namespace wynfold
