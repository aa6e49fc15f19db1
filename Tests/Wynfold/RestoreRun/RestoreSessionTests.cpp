// One restore run's session and trace: what a new session holds, the re-check of restored
// windows (gone, replaced too often, not listed yet), the entries for windows matched again, and
// the trace's milestones and its end.
#include "Wynfold/RestoreRun/RestoreSession.h"
#include "Wynfold/RestoreRun/RestoreTrace.h"
#include "WynfoldCore/Engine/WynfoldError.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using platform::Instant;
using platform::seconds;

// Launch date of the live windows. The saved ones below carry none and have another pid, so they
// stand for windows of an earlier run of the app, which cannot be found again by identity.
const Date launch{700000000};
const Date now{800000000};

AppWindow liveWindow(std::uint32_t id, std::string title = "") {
    return AppWindow{.id = id,
                     .pid = 40,
                     .bundleID = "org.example.Editor",
                     .appName = "Editor",
                     .title = std::move(title),
                     .launchDate = launch};
}

// Pid 30 here against 40 in `liveWindow` keeps the two identities apart; bundle ID and title are
// what they can share.
SavedAssignment saved(std::uint32_t id, std::string title) {
    return SavedAssignment{.id = id,
                           .pid = 30,
                           .bundleID = "org.example.Editor",
                           .appName = "Editor",
                           .displayID = "SCREEN",
                           .windowTitle = std::move(title)};
}

// A prepared entry of saved window `number` for the live window `live`.
PreparedRestoreAssignment prepared(std::uint32_t number, const AppWindow& live,
                                   std::string title = "") {
    // Starts from the saved window and then puts the live window's identity over it. The saved
    // number survives in `sourceID`, which is how results and destinations are keyed. Desktop 77
    // marks the destination, so a test can see whether it was kept.
    auto assignment = saved(number, std::move(title));
    assignment.id = live.id;
    assignment.pid = live.pid;
    assignment.launchDate = live.launchDate;
    assignment.desktopID = 77;
    return {.sourceID = number, .assignment = assignment};
}

struct SessionWorld : ::testing::Test {
    // Must stay above `session`, which is built from it: members are initialised in the order they
    // are declared.
    SavedSetup setup{.name = "Work", .assignments = {saved(1, "one"), saved(2, "two")}};
    // The screens are given out of order on purpose, so that the sorting shows.
    RestoreSession session{setup, {"B", "A"}, std::string("boot:1:2")};

    // Saved window `number` was restored to `live`: claimed, completed and recorded.
    void restored(std::uint32_t number, const AppWindow& live) {
        // The claim comes before the completion, and it must succeed again for a window that was
        // given up earlier. A failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(session.queue.claim(number, live.restoreIdentity(), now));
        session.queue.complete(number, now);
        // From here on the helper fills in what a later check may take back: the live window, the
        // count of restored windows and the result line.
        session.destinations[number] = prepared(number, live);
        session.successfulWindows[number] = live;
        session.result.restored += 1;
        // Saved window numbers start at 1, the vector at 0: number 2 is `assignments[1]`.
        session.result.record(setup.assignments[number - 1], RestoreResultCategory::restored, "",
                              number);
    }
};

TEST_F(SessionWorld, ANewSessionHoldsAnEmptyResultAndTheSortedScreens) {
    EXPECT_EQ(session.result, (RestoreResult{.name = "Work", .total = 2}));
    EXPECT_EQ(session.screenIDs(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(session.desktopSessionID(), "boot:1:2");
    EXPECT_TRUE(session.pending.empty());
    EXPECT_TRUE(session.queue.attempted().empty());

    const RestoreSession empty(SavedSetup{.name = "Empty"}, {}, std::nullopt);
    EXPECT_EQ(empty.result.total, 0);
    EXPECT_TRUE(empty.result.windows.empty());
}

TEST_F(SessionWorld, ACheckThatPassesClearsAnEarlierDoubt) {
    restored(1, liveWindow(11));
    session.unverifiedSuccesses.insert(1);

    // The check speaks through exceptions. Returning normally means that the window is still
    // there, and the kind of error thrown decides what becomes of the success.
    session.revalidateSuccesses([](const AppWindow&) {});

    EXPECT_TRUE(session.unverifiedSuccesses.empty());
    EXPECT_EQ(session.result.restored, 1);
}

TEST_F(SessionWorld, AWindowNotListedYetStaysRestoredButUnverified) {
    restored(1, liveWindow(11));

    session.revalidateSuccesses([](const AppWindow&) {
        throw WynfoldError::windowNotReady(
            "This desktop environment is refreshing this window’s position and Desktop.");
    });

    // The error `windowNotReady` is a doubt and not a loss: the number is noted, while the count
    // and the live window stay.
    EXPECT_EQ(session.unverifiedSuccesses, std::set<std::uint32_t>{1});
    EXPECT_EQ(session.result.restored, 1);
    EXPECT_TRUE(session.successfulWindows.contains(1));
}

TEST_F(SessionWorld, AClosedWindowLosesItsSuccessAndIsMatchedAgain) {
    restored(1, liveWindow(11));
    restored(2, liveWindow(12));
    // An older doubt is planted so that its removal can be seen together with the success.
    session.unverifiedSuccesses.insert(1);

    session.revalidateSuccesses([](const AppWindow& window) {
        if (window.id == 11)
            throw WynfoldError::windowGone();
    });

    EXPECT_EQ(session.needsRematch, std::set<std::uint32_t>{1});
    EXPECT_FALSE(session.successfulWindows.contains(1));
    EXPECT_TRUE(session.unverifiedSuccesses.empty());
    EXPECT_FALSE(session.queue.attempted().contains(1)) << "free to be claimed again";
    // Two were restored and one was lost, so 2 - 1 = 1, and the result line of window 1 goes with
    // it.
    EXPECT_EQ(session.result.restored, 1);
    ASSERT_EQ(session.result.windows.size(), 1u);
    EXPECT_EQ(session.result.windows.front().id, 2u);
}

TEST_F(SessionWorld, AWindowReplacedTooOftenIsRecordedAsIncomplete) {
    // The app replaced the window twice already; the third time the claim is kept.
    for (std::uint32_t live = 11; live < 13; ++live) {
        restored(1, liveWindow(live));
        session.revalidateSuccesses([](const AppWindow&) { throw WynfoldError::windowGone(); });
        // Losing live windows 11 and 12 still asks for a new match, and `restored` can claim
        // number 1 again in the next round.
        ASSERT_TRUE(session.needsRematch.contains(1));
        // Cleared by hand, so that an empty set after the third loss proves that this loss added
        // nothing.
        session.needsRematch.clear();
    }
    restored(1, liveWindow(13));

    // Another error than in the loop: a window ordered out counts as a loss just as a gone one
    // does.
    session.revalidateSuccesses(
        [](const AppWindow&) { throw WynfoldError::orderedOut("The window was closed."); });

    EXPECT_TRUE(session.needsRematch.empty());
    // The third loss moves the window from restored to failed, so the counts go from 1 and 0 to 0
    // and 1, with a single line for it.
    EXPECT_EQ(session.result.failed, 1);
    EXPECT_EQ(session.result.restored, 0);
    ASSERT_EQ(session.result.windows.size(), 1u);
    const auto& line = session.result.windows.front();
    EXPECT_EQ(line.id, 1u) << "keyed by the saved window number";
    EXPECT_EQ(line.category, RestoreResultCategory::incomplete);
    EXPECT_EQ(line.reason, "The app kept replacing its window during restore. Wait for it to "
                           "finish opening, then try Restore again.");
}

TEST_F(SessionWorld, ReplacementEntriesKeepTheDestinationAndTakeTheNewWindow) {
    // A live window titled "one" is on offer, yet without a number in `needsRematch` nothing is
    // looked for.
    EXPECT_TRUE(session.replacementEntries(setup, {liveWindow(21, "one")}, {}).empty())
        << "nothing needs a new match";

    // Both saved windows lost their windows; the app opened new ones with the same titles.
    session.destinations[2] = prepared(2, liveWindow(12), "two");
    session.destinations[1] = prepared(1, liveWindow(11), "one");
    session.needsRematch = {2, 1};
    auto newTwo = liveWindow(22, "two");
    // Differs from the pid 40 in the prepared entry, so the check below shows that the pid comes
    // from the new window.
    newTwo.pid = 41;
    // Titles pair the windows: "one" gives live window 21 to number 1, "two" gives 22 to number 2.
    // The window titled "x" fits neither and yields no entry.
    const auto entries =
        session.replacementEntries(setup, {liveWindow(21, "one"), newTwo, liveWindow(23, "x")}, {});

    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].sourceID, 1u) << "ascending saved window numbers";
    EXPECT_EQ(entries[0].assignment.id, 21u);
    EXPECT_EQ(entries[1].sourceID, 2u);
    EXPECT_EQ(entries[1].assignment.id, 22u);
    EXPECT_EQ(entries[1].assignment.pid, 41);
    EXPECT_EQ(entries[1].assignment.desktopID, 77u) << "the destination stays";
    // Building entries does not settle the rematch: the numbers stay until something else removes
    // them.
    EXPECT_EQ(session.needsRematch, (std::set<std::uint32_t>{1, 2})) << "changes nothing";
}

TEST_F(SessionWorld, AWindowWithoutDestinationOrMatchYieldsNoReplacement) {
    // Each number lacks a different half. The live window "one" would suit 1, but there is nowhere
    // to send it; 2 has a destination, but no window with its title.
    session.needsRematch = {1, 2};
    session.destinations[2] = prepared(2, liveWindow(12), "two");

    EXPECT_TRUE(session.replacementEntries(setup, {liveWindow(21, "one")}, {}).empty())
        << "1 has no destination, 2 no window of its own";
}

TEST(RestoreTrace, MilestonesKeepTheFirstAndLatestVerifiedWindow) {
    // Not zero, so a milestone taken from the clock's origin instead of the start would read 101
    // rather than 1.
    const Instant start{seconds(100)};
    RestoreTrace trace(start);

    trace.windowVerified(start + seconds(1));
    // Neither first nor latest once the third call is made, so it must leave no mark on the two
    // milestones.
    trace.windowVerified(start + seconds(2.5));
    trace.windowVerified(start + seconds(4));
    trace.count("window_retries");
    trace.count("window_retries");
    // Spans under one name are added up even where they overlap: 0.5 + 0.25 = 0.75. These
    // fractions are exact in binary, so comparing doubles with EXPECT_EQ is sound.
    trace.record("window_attempts", start, start + seconds(0.5));
    trace.record("window_attempts", start, start + seconds(0.25));

    EXPECT_EQ(trace.milestones().at("first_window_seconds"), 1.0);
    EXPECT_EQ(trace.milestones().at("last_window_seconds"), 4.0);
    EXPECT_EQ(trace.counters().at("window_retries"), 2);
    EXPECT_EQ(trace.durations().at("window_attempts"), 0.75);
}

TEST(RestoreTrace, AFinishedTraceIgnoresEverything) {
    const Instant start{seconds(100)};
    RestoreTrace trace(start);
    trace.finish(start + seconds(9));
    // The first finish stands: the total is 9 seconds, not 12.
    trace.finish(start + seconds(12));

    trace.count("window_retries");
    trace.record("review", start, start + seconds(1));
    // The time lies after the finish at 9 seconds but before the second call at 12, and neither
    // window milestone appears.
    trace.windowVerified(start + seconds(10));

    EXPECT_TRUE(trace.isFinished());
    EXPECT_EQ(trace.milestones(), (std::map<std::string, double>{{"total_seconds", 9.0}}));
    EXPECT_TRUE(trace.counters().empty());
    EXPECT_TRUE(trace.durations().empty());
}

} // namespace
} // namespace wynfold
