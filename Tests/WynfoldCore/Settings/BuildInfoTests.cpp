// The version texts of a build, one for every place that shows them, with the fallbacks for a
// build that leaves its version or build number out.
#include "WynfoldCore/Settings/BuildInfo.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(BuildInfo, VersionTextsAndTheirFallbacks) {
    struct Case {
        BuildInfo build;
        const char* versionLine;
        const char* version;
        const char* buildNumber;
    };
    // Settings and the feedback diagnostics name the same version: a build without a number
    // is "local" in both, never a number it does not have.
    const Case cases[] = {
        {{.shortVersion = "2.3", .buildNumber = "41"}, "Version 2.3 (41)", "2.3", "41"},
        {{}, "Version Development (local)", "Development", "local"},
        {{.shortVersion = "0.1.0"}, "Version 0.1.0 (local)", "0.1.0", "local"},
        {{.buildNumber = "41"}, "Version Development (41)", "Development", "41"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(versionLine(test.build), test.versionLine);
        EXPECT_EQ(shownVersion(test.build), test.version);
        EXPECT_EQ(shownBuildNumber(test.build), test.buildNumber);
    }
}

} // namespace
} // namespace wynfold
