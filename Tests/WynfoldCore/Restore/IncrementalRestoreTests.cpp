// The bookkeeping of one restore run on explicit times: claims, the retry timeline, completions,
// releases and what is left to match.
#include "WynfoldCore/Restore/IncrementalRestore.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using IDs = std::vector<std::uint32_t>;

// Dates are passed in as offsets from this one, so no test depends on the real clock.
const Date start{5000};

// The process number and the launch date are the same by default, so two calls with one id
// describe the same window even if the titles differ. A test changes one of these to get another
// window.
RestoreWindow live(std::uint32_t id, std::string title = "Window",
                   std::string bundleID = "com.example.editor", std::int32_t pid = 100) {
    return RestoreWindow{.id = id,
                         .pid = pid,
                         .bundleID = std::move(bundleID),
                         .launchDate = Date{10},
                         .title = std::move(title)};
}

TEST(IncrementalRestore, ALiveWindowIsClaimedOnceAndASavedWindowClaimsOnce) {
    IncrementalRestore run;
    // Both sides of a claim are exclusive: a live window serves one saved window, and a saved
    // window holds one live window. The refused calls below must leave the first claim as it was.
    ASSERT_TRUE(run.claim(1, live(10, "Draft"), start));
    EXPECT_FALSE(run.claim(2, live(10, "Draft — edited"), start))
        << "the same window under a new title is still taken";
    EXPECT_FALSE(run.claim(1, live(11), start)) << "saved window 1 already holds a claim";
    EXPECT_TRUE(run.claim(2, live(10, "Draft", "com.example.editor", 101), start))
        << "a relaunched app's window with the same number is another window";
    // The claim keeps the window as it looked when claimed, so the refused claim under the edited
    // title has not overwritten it.
    EXPECT_EQ(run.attempted().at(1).title, "Draft");
}

TEST(IncrementalRestore, RetryTimelineWaitsOneTwoAndFourSecondsThenGivesUp) {
    IncrementalRestore run;
    const auto window = live(10);
    ASSERT_TRUE(run.claim(1, window, start)) << "attempt 1 at 0 s";

    // Each attempt is taken to fail at the moment it starts, which puts the four attempts at 0, 1,
    // 3 and 7 seconds after the claim.
    auto failedAt = start;
    for (const double wait : {1.0, 2.0, 4.0}) {
        // The order within a round is fixed: a failure is deferred first, then the retry begins
        // once it is due, and beginning it takes the window off the waiting list until the next
        // failure.
        ASSERT_TRUE(run.deferRetry(1, failedAt));
        const auto due = failedAt.adding(wait);
        EXPECT_EQ(run.dueRetries(due.adding(-0.001)), IDs{}) << "not before " << wait << " s";
        // A refused early start must not use up an attempt or move the due time, because the same
        // retry has to succeed one millisecond later.
        EXPECT_FALSE(run.beginRetry(1, window, due.adding(-0.001)));
        // With braces this is a list holding the number 1; parentheses would make a list of one
        // zero.
        EXPECT_EQ(run.dueRetries(due), IDs{1});
        ASSERT_TRUE(run.beginRetry(1, window, due)) << "the attempt after a " << wait << " s wait";
        EXPECT_FALSE(run.pendingRetries().contains(1));
        failedAt = due;
    }
    EXPECT_FALSE(run.deferRetry(1, failedAt)) << "the fourth attempt was the last";
    // Once the attempts are used up, no later time may bring the window back, so the check goes on
    // well past the 8 seconds a further doubling would give.
    for (const double later : {0.0, 8.0, 60.0}) {
        EXPECT_EQ(run.dueRetries(failedAt.adding(later)), IDs{});
        EXPECT_FALSE(run.beginRetry(1, window, failedAt.adding(later)));
    }
    EXPECT_TRUE(run.attempted().contains(1)) << "a window given up keeps its claim";
}

TEST(IncrementalRestore, DeferralCountsFromTheFailure) {
    IncrementalRestore run;
    ASSERT_TRUE(run.claim(1, live(10), start));
    // The claim is at 0 s and the failure at 0.5 s, so the first wait of 1 s ends at 1.5 s.
    // Counting from the claim would make the retry due at 1 s, which the check at 1.499 s rules
    // out.
    ASSERT_TRUE(run.deferRetry(1, start.adding(0.5)));
    EXPECT_EQ(run.dueRetries(start.adding(1.499)), IDs{});
    EXPECT_EQ(run.dueRetries(start.adding(1.5)), IDs{1});
    EXPECT_FALSE(run.deferRetry(2, start)) << "an unclaimed saved window has no schedule";
}

TEST(IncrementalRestore, DueRetriesListsOnlyWaitingWindowsInOrder) {
    IncrementalRestore run;
    // The ids are out of order on purpose, so the ascending result cannot come from the order of
    // the claims. Multiplying by ten gives each saved window a live window of its own, as a shared
    // one would be refused.
    for (const std::uint32_t id : {9, 3, 5, 7})
        ASSERT_TRUE(run.claim(id, live(id * 10), start));
    for (const std::uint32_t id : {9, 3, 5})
        ASSERT_TRUE(run.deferRetry(id, start));
    // Completing at 0.5 s, before the retry falls due at 1 s, must also cancel the wait, or a
    // window already in place would be moved again.
    run.complete(5, start.adding(0.5));
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(run.dueRetries(start.adding(1)), (IDs{3, 9})) << "7 is not waiting, 5 is done";
}

TEST(IncrementalRestore, RetryNeedsTheClaimedWindowOfTheSameLaunch) {
    IncrementalRestore run;
    ASSERT_TRUE(run.claim(1, live(10), start));
    ASSERT_TRUE(run.deferRetry(1, start));
    auto relaunched = live(10);
    // The number and the process stay the same here and only the launch date moves from 10 to 20,
    // so the date has to be compared as well.
    relaunched.launchDate = Date{20};
    EXPECT_FALSE(run.beginRetry(1, relaunched, start.adding(1)));
    EXPECT_FALSE(run.beginRetry(1, live(10, "Window", "com.example.editor", 200), start.adding(1)));
    // This succeeds at the same instant as the two refusals above, which shows that a wrong window
    // does not consume the retry.
    EXPECT_TRUE(run.beginRetry(1, live(10, "Renamed"), start.adding(1)))
        << "a new title does not make it another window";
}

TEST(IncrementalRestore, CompletionAndFinishKeepTheClaim) {
    IncrementalRestore run;
    run.complete(1, start);
    EXPECT_TRUE(run.completed().empty()) << "never claimed, so nothing to complete";

    ASSERT_TRUE(run.claim(1, live(10), start));
    ASSERT_TRUE(run.deferRetry(1, start));
    // Completion comes while a retry is still waiting. It stores the date, which the quiet period
    // is later measured from, and clears the wait.
    run.complete(1, start.adding(2));
    EXPECT_EQ(run.completed().at(1), start.adding(2));
    EXPECT_TRUE(run.pendingRetries().empty());
    EXPECT_FALSE(run.deferRetry(1, start.adding(3))) << "a completed window is not retried";

    ASSERT_TRUE(run.claim(2, live(20), start));
    // Finishing gives a window up without marking it as completed: the schedule ends but the claim
    // stays, so later matching passes it by.
    run.finish(2);
    EXPECT_FALSE(run.deferRetry(2, start));
    EXPECT_FALSE(run.claim(2, live(21), start)) << "a window given up is not matched again";
}

TEST(IncrementalRestore, ASavedWindowIsReleasedAtMostTwice) {
    IncrementalRestore run;
    ASSERT_TRUE(run.claim(1, live(10), start));
    // The two releases cover separate states, one for a window whose claim is completed and one
    // for a claim still being worked on. Each refuses the other's state, and a refusal does not
    // count towards the limit of two.
    EXPECT_FALSE(run.releaseCompletedWindow(1, live(10))) << "not completed";
    EXPECT_FALSE(run.releaseMissingWindow(1, live(11))) << "not the claimed window";
    ASSERT_TRUE(run.releaseMissingWindow(1, live(10)));
    EXPECT_TRUE(run.attempted().empty());

    // A release opens the saved window for a new claim, here on live window 11, but the number of
    // releases already used carries over.
    ASSERT_TRUE(run.claim(1, live(11), start.adding(1)));
    run.complete(1, start.adding(2));
    EXPECT_FALSE(run.releaseMissingWindow(1, live(11))) << "completed windows have no schedule";
    ASSERT_TRUE(run.releaseCompletedWindow(1, live(11)));
    EXPECT_TRUE(run.completed().empty());

    ASSERT_TRUE(run.claim(1, live(12), start.adding(3)));
    // One release of a missing window and one of a completed window have been used, and they share
    // a single limit. The refusal keeps the claim on window 12, so an app that keeps replacing its
    // window cannot keep the run going.
    EXPECT_FALSE(run.releaseMissingWindow(1, live(12))) << "a third release in one run";
    EXPECT_TRUE(run.attempted().contains(1));
}

TEST(IncrementalRestore, SettlingCompletionsWithinTheQuietPeriod) {
    IncrementalRestore run;
    ASSERT_TRUE(run.claim(1, live(10, "Draft", "com.example.editor"), start));
    ASSERT_TRUE(run.claim(2, live(20, "Inbox", "com.example.mail"), start));
    run.complete(1, start.adding(1));
    const std::set<std::string> editor{"com.example.editor"};
    // The completion was at 1 s and the quiet period is 3 s. At 3.9 s only 2.9 s have passed; at 4
    // s the full 3 s have, and the period is over.
    EXPECT_TRUE(run.hasSettlingCompletions(editor, start.adding(3.9), 3));
    EXPECT_FALSE(run.hasSettlingCompletions(editor, start.adding(4), 3));
    EXPECT_TRUE(run.hasSettlingCompletions(editor, start, 3))
        << "a completion after the date (the clock was set back) still settles";
    EXPECT_FALSE(run.hasSettlingCompletions({"com.example.mail"}, start.adding(1), 3))
        << "mail's window was claimed but not completed";
}

TEST(IncrementalRestore, MatchesOnlyWhatIsStillOpen) {
    const std::vector<SavedAssignment> assignments{
        {.id = 1, .bundleID = "com.example.editor", .displayID = "S", .desktopIndex = 1},
        {.id = 2, .bundleID = "com.example.editor", .displayID = "S", .desktopIndex = 2},
    };
    const std::vector<RestoreWindow> windows{live(10), live(20)};
    IncrementalRestore run;
    // The claim is made under another title than the one in the window list, yet window 20 must
    // still drop out of the remaining windows, as the title plays no part in the comparison.
    ASSERT_TRUE(run.claim(1, live(20, "Renamed"), start));
    EXPECT_EQ(run.remainingWindows(windows), std::vector<RestoreWindow>{live(10)});

    // The third argument answers that saved window 2 is live window 20, which saved window 1
    // already holds. The answer cannot be used, so 2 comes back with the one free candidate, 10.
    const auto plan = run.matches(assignments, windows, {{2, 20}}, {});
    EXPECT_FALSE(plan.matches.contains(1));
    EXPECT_FALSE(plan.unresolved.contains(1));
    EXPECT_FALSE(plan.unavailable.contains(1)) << "a claimed saved window is settled";
    ASSERT_TRUE(plan.unresolved.contains(2))
        << "the answer names a claimed window, so it is asked again";
    EXPECT_EQ(plan.unresolved.at(2), IDs{10});
}

} // namespace
} // namespace wynfold
