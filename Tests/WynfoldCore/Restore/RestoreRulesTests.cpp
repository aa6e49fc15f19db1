// The small rules a restore runs on: the retry schedule of one window, the watch for an app that
// holds a window at its own size, when the user is asked, and what the review lists.
#include "WynfoldCore/Restore/RestoreRetry.h"
#include "WynfoldCore/Restore/RestoreReviewPolicy.h"
#include "WynfoldCore/Restore/RestoreReviewRequest.h"
#include "WynfoldCore/Restore/RestoreSizeObservation.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

const Date start{1000};

TEST(RestoreRetry, EachAttemptSetsTheNextTwiceAsFarOff) {
    RestoreRetry retry;
    EXPECT_TRUE(retry.isDue(Date::distantPast())) << "a fresh schedule is due at once";

    auto now = start;
    // The attempts fall at 1000, 1001, 1003 and 1007, and the last one still sets a next date of
    // 1015. That date alone would make a fifth attempt due, so the count of attempts has to be
    // checked as well.
    for (const double wait : {1.0, 2.0, 4.0, 8.0}) {
        ASSERT_TRUE(retry.begin(now));
        EXPECT_EQ(retry.nextAttemptAt, now.adding(wait));
        EXPECT_FALSE(retry.begin(now.adding(wait - 0.001))) << "not before it is due";
        now = now.adding(wait);
    }
    EXPECT_EQ(retry.attempts, 4);
    EXPECT_TRUE(retry.isExhausted());
    EXPECT_FALSE(retry.isDue(now));
    EXPECT_FALSE(retry.begin(now)) << "no fifth attempt";
}

TEST(RestoreRetry, BackOffCountsFromTheFailure) {
    RestoreRetry retry;
    // Backing off before any attempt sets a wait but does not count as an attempt, which is why
    // the first round below waits 1 s again and not 2 s.
    retry.backOff(start);
    EXPECT_EQ(retry.nextAttemptAt, start.adding(1)) << "1 s when nothing was started";

    for (const double wait : {1.0, 2.0, 4.0, 8.0}) {
        ASSERT_TRUE(retry.begin(retry.nextAttemptAt));
        // The failure comes a quarter second before the next attempt would be due. The first
        // attempt starts at 1001 and fails at 1001.75, so the next one moves from 1002 to 1002.75.
        const auto failedAt = retry.nextAttemptAt.adding(-0.25);
        retry.backOff(failedAt);
        EXPECT_EQ(retry.nextAttemptAt, failedAt.adding(wait)) << "after attempt " << retry.attempts;
    }
}

TEST(RestoreRetry, StopMakesNothingDue) {
    RestoreRetry retry;
    ASSERT_TRUE(retry.begin(start));
    retry.stop();
    EXPECT_TRUE(retry.isExhausted());
    EXPECT_FALSE(retry.isDue(start.adding(3600)));
}

TEST(RestoreRetry, AClockSetBackLeavesNoAttemptFarAhead) {
    RestoreRetry retry;
    ASSERT_TRUE(retry.begin(start));
    EXPECT_FALSE(retry.isDue(start.adding(0.999)));
    // The next attempt is at 1001 and the date is 993, exactly 8 s before it. That is the longest
    // wait the schedule sets, so it has to be respected; only a longer gap is read as a changed
    // clock.
    EXPECT_FALSE(retry.isDue(start.adding(-7))) << "8 s ahead is a wait the schedule may set";
    const auto setBack = start.adding(-3600);
    EXPECT_TRUE(retry.isDue(setBack)) << "an hour ahead can only be a clock set back";
    // The attempt count survives the clock change: this is the second attempt, so the wait is 2 s
    // and not 1 s.
    ASSERT_TRUE(retry.begin(setBack));
    EXPECT_EQ(retry.nextAttemptAt, setBack.adding(2)) << "the schedule goes on from the new time";
    retry.stop();
    // Stopping has to win over the rule for a clock set back, which would otherwise make the
    // attempt due here.
    EXPECT_FALSE(retry.isDue(setBack.adding(-3600))) << "a stopped schedule stays stopped";
}

TEST(RestoreSizeObservation, ConstrainedOnlyByASizeThatHoldsAwayFromTheTarget) {
    const Size target{1000, 600};

    RestoreSizeObservation held;
    // The size is first read at 0.1 s and counts as held at 1.3 s, which is 1.2 s later, but not
    // yet at 1.29 s.
    for (const double elapsed : {0.1, 0.5, 1.0, 1.3})
        held.observe(Size{800, 600}, elapsed);
    EXPECT_FALSE(held.isConstrained(target, 1.29));
    EXPECT_TRUE(held.isConstrained(target, 1.3));
    // Width differs by 3 and height by 4, both within the tolerance, so the time already held is
    // kept.
    held.observe(Size{803, 596}, 1.4);
    EXPECT_TRUE(held.isConstrained(target, 1.4)) << "moves of up to 4 points are not moves";
    // This target is 4 points from the latest width, 803, but 7 from the first, 800, so the latest
    // reading is the one compared.
    EXPECT_FALSE(held.isConstrained(Size{807, 600}, 1.4)) << "within 4 points of the target";

    held.observe(std::nullopt, 1.5);
    EXPECT_FALSE(held.isConstrained(target, 5)) << "an unreadable size restarts the watch";

    RestoreSizeObservation moving;
    for (int step = 0; step < 30; ++step) {
        // Growing by 5 points a step is just over the tolerance, so the hold restarts each time.
        // The width ends at 945, still away from the target, so it is the movement alone that
        // prevents the verdict.
        moving.observe(Size{800.0 + 5 * step, 600}, 0.1 * step);
        EXPECT_FALSE(moving.isConstrained(target, 0.1 * step)) << "at step " << step;
    }
}

TEST(RestoreReviewPolicy, AsksWhenAnyReasonHolds) {
    // Each bit switches one reason, which covers all 16 combinations: 5, for example, is a request
    // together with ambiguous windows, and 0 is the one case that asks nothing.
    for (int reasons = 0; reasons < 16; ++reasons)
        EXPECT_EQ(RestoreReviewPolicy::needsReview({.requested = (reasons & 1) != 0,
                                                    .missingScreens = (reasons & 2) != 0,
                                                    .ambiguousWindows = (reasons & 4) != 0,
                                                    .missingProfiles = (reasons & 8) != 0}),
                  reasons != 0)
            << reasons;
}

TEST(RestoreReviewRequest, ListsWhatTheUserStillHasToDecide) {
    RestoreReviewRequest request;
    for (std::uint32_t id : {1, 2, 3})
        request.setup.assignments.push_back(SavedAssignment{.id = id});
    // Window 3 has no candidate, window 1 is matched to live window 11, and window 2 is in neither
    // list, so it is the one left to decide.
    request.unavailable = {3};
    request.initial.windows = {{1, 11}};

    const auto ids = [](const std::vector<SavedAssignment>& assignments) {
        std::vector<std::uint32_t> numbers;
        for (const auto& assignment : assignments)
            numbers.push_back(assignment.id);
        return numbers;
    };
    EXPECT_EQ(ids(request.assignments()), std::vector<std::uint32_t>{2})
        << "neither the matched nor the unavailable window";
    // Reviewing everything brings back the matched window 1, whose match can be changed, but not
    // window 3, which has nothing to choose from.
    request.reviewAllWindows = true;
    EXPECT_EQ(ids(request.assignments()), (std::vector<std::uint32_t>{1, 2}))
        << "every window with a candidate";
}

} // namespace
} // namespace wynfold
