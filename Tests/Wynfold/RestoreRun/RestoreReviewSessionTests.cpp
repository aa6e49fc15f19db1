// The review session on its own: it ends with its first outcome only, and the restore that awaits
// it takes that outcome on the review's 0.1 s beat without a timer running while the user
// decides, or stops at once. All on the virtual clock.
#include "Support/RunTask.h"
#include "Wynfold/Restore/RestoreReviewWait.h"

#include <functional>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

using Kind = RestoreReviewOutcome::Kind;
using platform::Instant;
using platform::seconds;
using platform::VirtualClock;

// Not equal to a default `RestoreChoices`, so a test can tell choices that were carried over from
// choices that were dropped.
const RestoreChoices someChoices{.skipped = {7}};

// Ends the session the way the sheet or a stop would.
void end(RestoreReviewSession& session, Kind kind) {
    switch (kind) {
    case Kind::answered:
        session.answer(someChoices);
        return;
    case Kind::checkAgain:
        session.checkAgain(someChoices);
        return;
    case Kind::cancelled:
        session.cancel();
        return;
    }
}

TEST(RestoreReviewSession, EndsWithItsFirstOutcomeOnly) {
    for (const auto first : {Kind::answered, Kind::checkAgain, Kind::cancelled}) {
        SCOPED_TRACE(static_cast<int>(first));
        RestoreReviewSession session(RestoreReviewRequest{});
        int ended = 0;
        // Without a receiver object Qt calls the lambda directly inside the emit, so the count is
        // right at once and needs no event loop.
        QObject::connect(&session, &RestoreReviewSession::ended, [&] { ++ended; });
        EXPECT_FALSE(session.outcome());

        end(session, first);
        const auto outcome = session.outcome();
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->kind, first);
        // A cancel takes no choices, so its outcome holds default ones; the other two kinds hand
        // on what they were given.
        EXPECT_EQ(outcome->choices, first == Kind::cancelled ? RestoreChoices{} : someChoices);
        EXPECT_EQ(session.isChecking(), first == Kind::checkAgain);

        // A late click or stop changes nothing.
        EXPECT_FALSE(session.answer({}));
        EXPECT_FALSE(session.checkAgain({}));
        EXPECT_FALSE(session.cancel());
        // The late calls passed empty choices, so an overwritten answer would differ from the copy
        // taken above.
        EXPECT_EQ(session.outcome(), outcome);
        EXPECT_EQ(ended, 1);
    }
}

// The coroutine of `wait()` uses these members through `this`, so the object must outlive it. The
// tests declare it before the outcome for that reason.
struct ReviewWait {
    VirtualClock clock;
    std::stop_source stop;
    std::shared_ptr<RestoreReviewSession> session =
        std::make_shared<RestoreReviewSession>(RestoreReviewRequest{});

    QCoro::Task<RestoreReviewOutcome> wait() {
        co_return co_await awaitReviewOutcome(session, clock, seconds(0.1), stop.get_token());
    }
};

TEST(RestoreReviewWait, TakesTheOutcomeOnTheBeat) {
    ReviewWait world;
    const auto outcome = testing::start(world.wait());
    EXPECT_FALSE(world.clock.hasPendingTimers()) << "nothing runs while the user decides";

    // The beats are counted from the start of the wait: 0.1, 0.2, 0.3. An answer at 0.25 is
    // therefore still waiting at 0.29 and taken at 0.30, not 0.1 s after it was given.
    world.clock.advance(seconds(0.25));
    world.session->checkAgain(someChoices);
    world.clock.advance(seconds(0.04));
    EXPECT_FALSE(outcome->finished) << "the beat after the answer is 0.3 s";
    world.clock.advance(seconds(0.01));

    ASSERT_TRUE(outcome->finished);
    // Raises a failure of the coroutine here, before the value is read.
    outcome->rethrow();
    EXPECT_EQ(outcome->value->kind, Kind::checkAgain);
    EXPECT_EQ(outcome->value->choices, someChoices);
    EXPECT_EQ(world.clock.now(), Instant{} + seconds(0.3));
}

TEST(RestoreReviewWait, EndsAtOnceOnAStopOrAnOutcomeAlreadyGiven) {
    // Each case gets its own `ReviewWait`, since neither an ended session nor a requested stop can
    // be taken back.
    const std::vector<std::pair<const char*, std::function<void(ReviewWait&)>>> cases = {
        {"stopped while waiting", [](ReviewWait& w) { w.stop.request_stop(); }},
        {"stopped after the answer, before its beat",
         [](ReviewWait& w) {
             // The answer alone would be taken at the 0.3 s beat. The stop comes first and wins,
             // so the wait throws although an outcome exists.
             w.session->answer(someChoices);
             w.stop.request_stop();
         }},
    };
    for (const auto& [name, act] : cases) {
        SCOPED_TRACE(name);
        ReviewWait world;
        const auto outcome = testing::start(world.wait());
        world.clock.advance(seconds(0.25));
        act(world);
        // The clock has to run for the coroutine to resume, but its time stays at 0.25: the stop
        // does not wait for the next beat.
        world.clock.runUntil([&] { return outcome->finished; });
        EXPECT_TRUE(testing::threw<CancellationError>(*outcome));
        EXPECT_EQ(world.clock.now(), Instant{} + seconds(0.25));
    }

    ReviewWait answered;
    answered.session->answer(someChoices);
    // The clock is not moved at all after this, so the wait must end within its own start.
    const auto outcome = testing::start(answered.wait());
    EXPECT_TRUE(outcome->finished) << "an outcome given before the wait is taken without one";
    EXPECT_EQ(outcome->value->kind, Kind::answered);
}

} // namespace
} // namespace wynfold
