// A finished restore is reported as one outcome word and its counts.
#include "WynfoldCore/Analytics/RestoreResultAnalytics.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace wynfold {
namespace {

// Checks how a finished restore is summed up for analytics: `analyticsOutcome` picks one word, and
// `analyticsProperties` puts that word together with the duration and the counts. Both work from
// the same result value plus, for the properties, a duration in seconds. The tests name only the
// fields that matter and leave the rest at their defaults, and they also cover durations and
// counts that make no sense.
TEST(RestoreResultAnalytics, OutcomeOfAFinishedRestore) {
    struct Case {
        const char* what;
        RestoreResult result;
        const char* outcome;
    };
    // The rows fix an order of precedence. Cancelling wins over a preparation error, and a
    // preparation error wins over the counts, so 2 of 2 restored is still "failed". Windows left
    // closed by preference do not spoil a success: 1 restored and 2 left closed account for all 3.
    // Unchanged windows count as reached. If some window was reached but another was not, or the
    // Desktop cleanup fell short, the word is "partial"; if none was reached, it is "failed".
    const Case cases[] = {
        {"stopped, even with a preparation error",
         {.total = 2, .cancelled = true, .preparationError = "No screen."},
         "cancelled"},
        {"preparation failed",
         {.total = 2, .restored = 2, .preparationError = "No screen."},
         "failed"},
        {"an empty restore", {}, "skipped"},
        {"every window left closed by preference",
         {.total = 3, .skippedByPreference = 3},
         "skipped"},
        {"restored apart from windows left closed",
         {.total = 3, .restored = 1, .skippedByPreference = 2},
         "success"},
        {"already in place", {.total = 2, .unchanged = 2}, "success"},
        {"restored with an extra Desktop unverified",
         {.total = 2, .restored = 2, .desktopCleanup = {.unverified = 1}},
         "partial"},
        {"restored with a cleanup error",
         {.total = 2, .restored = 2, .desktopCleanup = {.error = "Stopped."}},
         "partial"},
        {"restored with one unavailable", {.total = 2, .restored = 1, .skipped = 1}, "partial"},
        {"restored with one not attempted", {.total = 2, .restored = 1}, "partial"},
        {"nothing reached, one failed", {.total = 1, .failed = 1}, "failed"},
        {"nothing reached, one unavailable", {.total = 1, .skipped = 1}, "failed"},
        {"nothing reached, one not attempted", {.total = 1}, "failed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(analyticsOutcome(c.result), c.outcome) << c.what;
}

TEST(RestoreResultAnalytics, PropertiesCountEveryKindOfWindow) {
    // The reported counts add up to the total: 3 restored, 1 unchanged, 3 skipped and 1 failed
    // make 8 of 9, which leaves 1 pending. `skipped_count` is 3 although `skipped` is 2, so it
    // takes in more than that one field.
    const RestoreResult result{.total = 9,
                               .restored = 3,
                               .unchanged = 1,
                               .skipped = 2,
                               .skippedByChoice = 1,
                               .skippedByPreference = 1,
                               .failed = 1,
                               .createdDesktops = 2,
                               .desktopCleanup = {.removed = 1, .occupied = 4}};
    // Whole objects are compared, so an extra property fails as surely as a missing one. The 4
    // occupied Desktops, for instance, are not reported.
    EXPECT_EQ(analyticsProperties(result, 2.75), (nlohmann::json{{"outcome", "partial"},
                                                                 {"duration_seconds", 2.75},
                                                                 {"window_count", 9},
                                                                 {"restored_count", 3},
                                                                 {"unchanged_count", 1},
                                                                 {"skipped_count", 3},
                                                                 {"failed_count", 1},
                                                                 {"pending_count", 1},
                                                                 {"created_desktop_count", 2},
                                                                 {"removed_desktop_count", 1}}));
}

TEST(RestoreResultAnalytics, DurationThatIsNoTimeIsReportedAsZero) {
    const RestoreResult result{.total = 1, .restored = 1};
    // JSON has no notation for NaN or infinity, so such a duration has to be replaced before it
    // becomes part of an event.
    for (double duration : {std::nan(""), std::numeric_limits<double>::infinity(), -1.0})
        EXPECT_EQ(analyticsProperties(result, duration)["duration_seconds"], 0.0) << duration;
}

TEST(RestoreResultAnalytics, PendingNeverGoesBelowZero) {
    // Here the counts exceed the total: 2 - 2 - 1 would give -1, and 0 is expected instead.
    const RestoreResult overCounted{.total = 2, .restored = 2, .failed = 1};
    EXPECT_EQ(analyticsProperties(overCounted, 1)["pending_count"], 0);
}

} // namespace
} // namespace wynfold
