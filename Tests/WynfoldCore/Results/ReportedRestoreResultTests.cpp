// A problem report carries a restore's counts and Desktop clean-up, never the names and titles
// the user's windows, apps, profiles and setup carry.
#include "WynfoldCore/Results/ReportedRestoreResult.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

TEST(ReportedRestoreResult, KeepsTheCountsAndTheCleanUpAndDropsEveryName) {
    // Names stand in the setup name, in the preparation error and in the window line, so each
    // place has to be cleared by itself. The counters add up to the total: 2 restored, 1
    // unchanged, 1 skipped and 1 left closed make 5.
    const RestoreResult result{
        .name = "Client work",
        .total = 5,
        .restored = 2,
        .unchanged = 1,
        .skipped = 1,
        .skippedByChoice = 1,
        .skippedByPreference = 1,
        .failed = 0,
        .cancelled = true,
        .createdDesktops = 2,
        .desktopCleanup = {.removed = 1,
                           .occupied = 1,
                           .unverified = 1,
                           .error = "The workspace overview did not open."},
        .preparationError = "Browser could not open the profile “Jane private”.",
        .windows = {RestoreWindowResult{.id = 7,
                                        .bundleID = "org.example.Browser",
                                        .appName = "Browser",
                                        .windowTitle = "Bank statement",
                                        .profileName = "Jane private",
                                        .category = RestoreResultCategory::leftOut,
                                        .reason = "You left this window out."}}};

    const auto reported = reportedRestoreResult(result);

    // The window lines are gone from the reported copy, so equal counts in all categories show
    // that they come from the counters and not from the lines.
    for (const auto category : allRestoreResultCategories)
        EXPECT_EQ(reported.count(category), result.count(category)) << rawValue(category);
    EXPECT_EQ(reported.total, 5);
    EXPECT_TRUE(reported.cancelled);
    EXPECT_EQ(reported.createdDesktops, 2);
    // The clean-up is passed on whole, its error text included, unlike the preparation error
    // below.
    EXPECT_EQ(reported.desktopCleanup, result.desktopCleanup);
    EXPECT_EQ(reported.preparationError, "") << "that preparation failed, not its wording";
    EXPECT_EQ(reported.name, "");
    EXPECT_TRUE(reported.windows.empty()) << "no titles, apps or profiles";
    // Without a failure the error stays absent. An empty text and no text therefore mean different
    // things, and code that reads the report has to test for presence, not for emptiness.
    EXPECT_EQ(reportedRestoreResult(RestoreResult{}).preparationError, std::nullopt);
}

} // namespace
} // namespace wynfold
