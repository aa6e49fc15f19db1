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

// One version everywhere it is shown (Settings, the update panel, the feedback diagnostics), so
// that a build without a number never names one it does not have.
// The Help section's and the update panel's line, e.g. "Version 1.4 (212)", "Version 1.4 (local)".
std::string versionLine(const BuildInfo& build);
// The short version: "Development" when the build has none.
std::string shownVersion(const BuildInfo& build);
// The build number: "local" when the build has none.
std::string shownBuildNumber(const BuildInfo& build);

} // namespace wynfold
