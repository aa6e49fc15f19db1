// What a build of the app says about itself: its version, its build number and where feedback
// goes. A build may leave the version and the build number out; the texts then fall back.
#pragma once

#include <optional>
#include <string>

namespace wynfold {

struct BuildInfo {
    std::optional<std::string> shortVersion; // e.g. "1.4"
    std::optional<std::string> buildNumber;  // e.g. "212"
    std::string supportAddress;              // the feedback address; empty when the build has none

    bool operator==(const BuildInfo&) const = default;
};

// The Help section's line, e.g. "Version 1.4 (212)"; "0.1.0" and "1" stand in for absent values.
std::string versionLine(const BuildInfo& build);
// The version a feedback mail names: "Development" when the build has none.
std::string feedbackVersion(const BuildInfo& build);
// The build number a feedback mail names: "local" when the build has none.
std::string feedbackBuild(const BuildInfo& build);

} // namespace wynfold
