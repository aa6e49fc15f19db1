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

// The line Settings' Help section and the update panel show, e.g. "Version 1.4 (212)": a build
// without a version reads "0.1.0" there, one without a build number "1".
std::string versionLine(const BuildInfo& build);
// The short version the feedback diagnostics name: "Development" when the build has none, so
// that a report tells a local build from a release.
std::string shownVersion(const BuildInfo& build);
// The build number the feedback diagnostics name: "local" when the build has none.
std::string shownBuildNumber(const BuildInfo& build);

} // namespace wynfold
