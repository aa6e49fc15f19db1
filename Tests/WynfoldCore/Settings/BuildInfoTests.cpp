// The version texts of a build, with the fallbacks for a build that leaves its version or
// build number out.
#include "WynfoldCore/Settings/BuildInfo.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(BuildInfo, VersionTextsAndTheirFallbacks) {
    struct Case {
        BuildInfo build;
        const char* versionLine;
        const char* feedbackVersion;
        const char* feedbackBuild;
    };
    const Case cases[] = {
        {{.shortVersion = "2.3", .buildNumber = "41"}, "Version 2.3 (41)", "2.3", "41"},
        {{}, "Version 0.1.0 (1)", "Development", "local"},
        {{.shortVersion = "2.3"}, "Version 2.3 (1)", "2.3", "local"},
        {{.buildNumber = "41"}, "Version 0.1.0 (41)", "Development", "41"},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(versionLine(test.build), test.versionLine);
        EXPECT_EQ(feedbackVersion(test.build), test.feedbackVersion);
        EXPECT_EQ(feedbackBuild(test.build), test.feedbackBuild);
    }
}

} // namespace
} // namespace wynfold
