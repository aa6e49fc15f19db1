// The version texts of a build, for the places that show them, with the fallbacks for a build
// that leaves its version or build number out.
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
    // Settings and the update panel stand in "0.1.0" and "1"; the feedback diagnostics
    // "Development" and "local".
    const Case cases[] = {
        {{.shortVersion = "2.3", .buildNumber = "41"}, "Version 2.3 (41)", "2.3", "41"},
        {{}, "Version 0.1.0 (1)", "Development", "local"},
        {{.shortVersion = "0.4.2"}, "Version 0.4.2 (1)", "0.4.2", "local"},
        {{.buildNumber = "41"}, "Version 0.1.0 (41)", "Development", "41"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(versionLine(test.build), test.versionLine);
        EXPECT_EQ(shownVersion(test.build), test.version);
        EXPECT_EQ(shownBuildNumber(test.build), test.buildNumber);
    }
}

} // namespace
} // namespace wynfold
