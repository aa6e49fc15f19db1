// Sleeping, cancelling, shielding and the task slot, all on the virtual clock: no test here
// waits for real time. Coroutine lambdas are named so that their captures outlive the
// coroutines they start.
#include "Support/RunTask.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "Wynfold/Runtime/Shielded.h"
#include "Wynfold/Runtime/Sleep.h"
#include "Wynfold/Runtime/TaskSlot.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wynfold {
namespace {

using platform::Instant;
using platform::seconds;
using platform::VirtualClock;
using testing::runToEnd;
using testing::start;
using testing::threw;

TEST(Sleep, EndsExactlyAtItsDeadline) {
    VirtualClock clock;
    const auto sleeper = [&]() -> QCoro::Task<Instant> {
        // A default stop token has no stop source behind it, so this sleep can end by its deadline
        // alone.
        co_await sleep(clock, seconds(3), {});
        co_return clock.now();
    };
    const auto outcome = runToEnd(clock, sleeper());
    ASSERT_TRUE(outcome.finished);
    EXPECT_EQ(*outcome.value, Instant{} + seconds(3));
}

TEST(Sleep, CancelledHalfWayEndsAtOnce) {
    VirtualClock clock;
    std::stop_source stop;
    const auto sleeper = [&]() -> QCoro::Task<void> {
        co_await sleep(clock, seconds(3), stop.get_token());
    };
    // `start` runs the coroutine up to its first wait and hands back an outcome that is filled in
    // later, which is why it is read through a pointer.
    auto outcome = start(sleeper());

    clock.advance(seconds(1.5));
    EXPECT_FALSE(outcome->finished);
    stop.request_stop();
    EXPECT_FALSE(outcome->finished)
        << "the sleeper resumes from the clock, not inside request_stop";
    // The request was made at 1.5 s and the resumption is work for the clock, so the clock must
    // run once more. Its time stays at 1.5.
    clock.runUntil([&] { return outcome->finished; });

    EXPECT_TRUE(threw<CancellationError>(*outcome));
    EXPECT_EQ(clock.now(), Instant{} + seconds(1.5));
    // A timer left behind would still be waiting for the 3 s deadline, after the coroutine has
    // ended.
    EXPECT_FALSE(clock.hasPendingTimers()) << "the sleep's own timer is gone";
}

TEST(Sleep, AlreadyCancelledTokenThrowsWithoutWaiting) {
    VirtualClock clock;
    std::stop_source stop;
    stop.request_stop();
    const auto sleeper = [&]() -> QCoro::Task<void> {
        co_await sleep(clock, seconds(5), stop.get_token());
    };
    const auto outcome = runToEnd(clock, sleeper());
    EXPECT_TRUE(threw<CancellationError>(outcome));
    // The time has not moved, so the five seconds were not even begun.
    EXPECT_EQ(clock.now(), Instant{});
}

TEST(Sleep, RetriesLandOnExactInstants) {
    VirtualClock clock;
    std::vector<Instant> attempts;
    const auto retrier = [&]() -> QCoro::Task<void> {
        // The waits add up from each wake-up: 0, then 0 + 1 = 1, 1 + 2 = 3 and 3 + 4 = 7. A sleep
        // that woke late would shift all attempts after it.
        for (double wait : {1.0, 2.0, 4.0}) {
            attempts.push_back(clock.now());
            co_await sleep(clock, seconds(wait), {});
        }
        attempts.push_back(clock.now());
    };
    runToEnd(clock, retrier());
    EXPECT_EQ(attempts, (std::vector<Instant>{Instant{}, Instant{} + seconds(1),
                                              Instant{} + seconds(3), Instant{} + seconds(7)}));
}

TEST(Sleep, PollStepsAddUpExactly) {
    VirtualClock clock;
    const auto poller = [&]() -> QCoro::Task<void> {
        // 96 steps of 0.025 s make 2.4 s. The step has no exact binary fraction, so the equality
        // below fails if a rounding error builds up over the steps.
        for (int step = 0; step < 96; ++step)
            co_await sleep(clock, seconds(0.025), {});
    };
    runToEnd(clock, poller());
    EXPECT_EQ(clock.now(), Instant{} + seconds(2.4));
}

TEST(Shielded, ChildFinishesAfterItsCallerIsCancelledAndTheCallerGetsTheAnswer) {
    VirtualClock clock;
    std::stop_source stop;
    std::optional<Instant> childFinished;
    std::optional<int> callerSaw;
    const auto caller = [&](std::stop_token token) -> QCoro::Task<void> {
        // runShielded keeps this temporary lambda alive until the child ends.
        const int answer = co_await runShielded(
            [&clock, &childFinished](std::stop_token shielded) -> QCoro::Task<int> {
                // This is the token `runShielded` passes in, not the caller's. With the caller's
                // token the sleep would be cut short at 0.5 s.
                co_await sleep(clock, seconds(2), shielded);
                childFinished = clock.now();
                co_return 42;
            });
        // Stored before the check, which throws once the token is stopped; in the other order the
        // answer would be lost.
        callerSaw = answer;
        checkCancellation(token);
    };
    auto outcome = start(caller(stop.get_token()));

    clock.advance(seconds(0.5));
    // At 0.5 s the child still has 1.5 s to sleep. The caller is waiting for it and notices the
    // stop when the child has ended at 2 s.
    stop.request_stop();
    clock.runUntil([&] { return outcome->finished; });

    EXPECT_EQ(childFinished, Instant{} + seconds(2)) << "the child's wait was not cut short";
    EXPECT_EQ(callerSaw, 42);
    EXPECT_TRUE(threw<CancellationError>(*outcome))
        << "the caller still notices its own cancellation";
}

TEST(TaskSlot, HoldsOneOperationAndReportsHowItEnded) {
    VirtualClock clock;
    TaskSlot slot;
    std::vector<std::string> endings;
    // A null pointer means that the operation ended normally. An exception pointer does not show
    // its type, so it is thrown again and sorted by the handlers.
    const auto record = [&](std::exception_ptr error) {
        try {
            if (error)
                std::rethrow_exception(error);
            endings.push_back("finished");
        } catch (const CancellationError&) {
            endings.push_back("cancelled");
        }
    };
    const auto waitTenSeconds = [&clock](std::stop_token token) -> QCoro::Task<void> {
        co_await sleep(clock, seconds(10), token);
    };

    ASSERT_TRUE(slot.start(waitTenSeconds, record));
    EXPECT_TRUE(slot.isRunning());
    // The refused operation must not report an ending either: `endings` has two entries at the
    // end, one for each start that was accepted.
    EXPECT_FALSE(slot.start(waitTenSeconds, record)) << "a second operation is refused";

    clock.advance(seconds(1));
    slot.cancel();
    // The cancel only asks. The operation ends when the clock resumes it, and the slot is free
    // after that.
    clock.runUntilIdle();
    EXPECT_FALSE(slot.isRunning());

    // Starts at 1 s, when the first operation was cancelled, and sleeps its full 10 s. That gives
    // the 11 s checked below and shows that the earlier cancel does not reach a new operation.
    ASSERT_TRUE(slot.start(waitTenSeconds, record));
    clock.runUntilIdle();
    EXPECT_EQ(endings, (std::vector<std::string>{"cancelled", "finished"}));
    EXPECT_EQ(clock.now(), Instant{} + seconds(11));
}

TEST(VirtualClock, TimersWithOneDeadlineFireInTheOrderSetAndLateTimersFireLate) {
    VirtualClock clock;
    std::vector<std::pair<int, Instant>> fired;
    clock.schedule(Instant{} + seconds(1), [&] { fired.emplace_back(1, clock.now()); });
    clock.schedule(Instant{} + seconds(1), [&] { fired.emplace_back(2, clock.now()); });
    clock.spend(seconds(3)); // a blocking call holds the main thread past the deadline
    clock.runUntilIdle();
    // Both actions read 3 s, the time at which they run, and not the 1 s they were set for. The
    // order is still the order of scheduling.
    EXPECT_EQ(fired, (std::vector<std::pair<int, Instant>>{{1, Instant{} + seconds(3)},
                                                           {2, Instant{} + seconds(3)}}));
    // The calendar date moves along with the virtual time: 3 seconds past 800000000.
    EXPECT_EQ(clock.date(), Date{800000003});
}

TEST(QtMonotonicClock, FiresTimersFromTheEventLoop) {
    int argc = 0;
    // The timers are delivered by Qt's event loop, which needs an application object to exist
    // first.
    QCoreApplication application(argc, nullptr);
    QtMonotonicClock clock;
    bool fired = false;
    bool cancelledFired = false;
    // Due at once and set before the other timer, so it would have its chance to fire if the
    // cancel below did not hold.
    const auto cancelled = clock.schedule(clock.now(), [&] { cancelledFired = true; });
    clock.schedule(clock.now(), [&] { fired = true; });
    EXPECT_FALSE(fired) << "a timer never fires from inside schedule";
    clock.cancelTimer(cancelled);
    // The number of rounds is bounded, so a timer that never comes fails the test instead of
    // hanging it.
    for (int round = 0; round < 100 && !fired; ++round)
        QCoreApplication::processEvents();
    EXPECT_TRUE(fired);
    EXPECT_FALSE(cancelledFired);
}

// Qt numbers a new timer as one that ended, so a timer that fired and one scheduled after it may
// share Qt's number: cancelling the first, from its own action or later, must leave the second.
TEST(QtMonotonicClock, CancellingAFiredTimerLeavesTheOthers) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    QtMonotonicClock clock;
    std::vector<std::string> fired;
    // Zero means not scheduled yet. The wait for `later != 0` below depends on it.
    QtMonotonicClock::TimerID first = 0, later = 0;
    // An hour away, so it cannot come due here. Cancelling it from the first action frees one more
    // of Qt's numbers for reuse.
    const auto never =
        clock.schedule(clock.now() + seconds(3600), [&] { fired.push_back("never"); });
    // The action captures `first` by reference and reads it when it runs. That works because
    // `schedule` returns, and the assignment is made, before any timer fires.
    first = clock.schedule(clock.now(), [&] {
        fired.push_back("first");
        // Cancels the timer whose action is running, then a pending one, and schedules a new one
        // straight away: the moment when a number is most likely to be taken again.
        clock.cancelTimer(first);
        clock.cancelTimer(never);
        later = clock.schedule(clock.now(), [&] { fired.push_back("later"); });
        EXPECT_EQ(fired.size(), 1u) << "a timer never fires from inside schedule";
    });
    const auto processUntil = [](const std::function<bool()>& done) {
        for (int round = 0; round < 100 && !done(); ++round)
            QCoreApplication::processEvents();
    };
    processUntil([&] { return later != 0; });
    // By now `first` has fired and `later` may still be pending under the same Qt number. If this
    // cancel hit it, the third entry would never arrive.
    clock.cancelTimer(first);
    const auto last = clock.schedule(clock.now(), [&] { fired.push_back("last"); });
    // The same trap once more, this time with a timer scheduled from outside an action.
    clock.cancelTimer(first);
    processUntil([&] { return fired.size() == 3; });
    clock.cancelTimer(last);
    // The full list also proves that "never" stayed cancelled and that nothing fired twice.
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "later", "last"}));
}

} // namespace
} // namespace wynfold
