// When a reopen request still stands, and when recovery opens or activates an app.
#include "WynfoldCore/Recovery/AppLaunchAttempt.h"
#include "WynfoldCore/Recovery/AppReopenPolicy.h"

#include <gtest/gtest.h>
#include <limits>

namespace wynfold {
namespace {

const Date requested{700000000};
const Date launched{699999990};

TEST(AppLaunchAttempt, PendingWhileTheSameInstanceComesUpWithinAMinute) {
    // A tied attempt names the process it waits for, and both the number and the launch date must
    // match. An untied one names none and gets a much shorter time. The third has a number but no
    // date, so it matches only an instance that has no date either.
    const AppLaunchAttempt tied{.requestedAt = requested, .pid = 42, .launchDate = launched};
    const AppLaunchAttempt untied{.requestedAt = requested};
    const AppLaunchAttempt tiedWithoutDate{.requestedAt = requested, .pid = 42};
    // The pid and launch columns describe the instance found now, with nullopt for none. Both
    // limits shut out their end point: a tied request is pending at 59.9 s but not at 60, an
    // untied one at 4.9 s but not at 5. An untied request accepts process 7, since it has nothing
    // to compare it with. For a tied one without a date, two absent dates count as equal, but the
    // process number must still match.
    const struct {
        const char* name;
        AppLaunchAttempt attempt;
        std::optional<std::int32_t> pid;
        std::optional<Date> launch;
        double age; // seconds from the request to now
        bool pending;
    } cases[] = {
        {"same instance", tied, 42, launched, 59.9, true},
        {"a minute old", tied, 42, launched, 60, false},
        {"clock set back before the request", tied, 42, launched, -1, false},
        {"another process", tied, 43, launched, 1, false},
        {"the process relaunched", tied, 42, launched.adding(5), 1, false},
        {"no instance", tied, std::nullopt, std::nullopt, 1, false},
        {"untied, young", untied, 7, launched, 4.9, true},
        {"untied, 5 s old", untied, std::nullopt, std::nullopt, 5, false},
        {"tied without a date, none given", tiedWithoutDate, 42, std::nullopt, 1, true},
        {"tied without a date, one given", tiedWithoutDate, 42, launched, 1, false},
        {"tied without a date, no instance", tiedWithoutDate, std::nullopt, std::nullopt, 1, false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        EXPECT_EQ(
            example.attempt.isPending(example.pid, example.launch, requested.adding(example.age)),
            example.pending);
    }
    // The age computed from this date is NaN, and every ordered comparison with NaN is false. The
    // check must therefore ask whether the age is below the limit; asking whether it has passed
    // the limit would leave the request pending for good.
    EXPECT_FALSE(untied.isPending(std::nullopt, std::nullopt,
                                  Date{std::numeric_limits<double>::quiet_NaN()}));
}

TEST(AppReopenPolicy, OpensClosedAppsAndSettledAppsWithoutWindows) {
    using enum AppWindowPresence;
    // Facts left out of a row keep their defaults. A closed app opens without having settled,
    // while a running one must have finished launching, have settled and be known to have no
    // window. The running rows change one fact at a time around the single one that opens.
    const struct {
        AppReopenPolicy::OpenFacts facts;
        bool open;
    } cases[] = {
        {{.presence = absent}, true}, // closed: at once
        // A pending request blocks even that.
        {{.presence = absent, .settled = true, .requestPending = true}, false},
        // Still launching.
        {{.isRunning = true, .presence = absent, .settled = true}, false},
        // Within the first 3 s.
        {{.isRunning = true, .finishedLaunching = true, .presence = absent}, false},
        // Running without a window.
        {{.isRunning = true, .finishedLaunching = true, .presence = absent, .settled = true}, true},
        {{.isRunning = true, .finishedLaunching = true, .presence = present, .settled = true},
         false},
        // Cannot tell: never opened in the background.
        {{.isRunning = true, .finishedLaunching = true, .presence = unknown, .settled = true},
         false},
    };
    for (const auto& c : cases) {
        const auto& f = c.facts;
        // On failure the five facts are printed side by side without separators, in the order
        // running, finished launching, presence, settled, request pending.
        EXPECT_EQ(AppReopenPolicy::shouldOpen(f), c.open)
            << f.isRunning << f.finishedLaunching << static_cast<int>(f.presence) << f.settled
            << f.requestPending;
    }
}

TEST(AppReopenPolicy, ActivatesThreeTimesAfterTwoFourAndEightSeconds) {
    using enum AppWindowPresence;
    // A launch of an app without a window that finished without error, `seconds` ago, after
    // `attempts` activations.
    const auto finished = [](double seconds, int attempts) {
        // These facts meet every condition except perhaps the wait and the number of attempts, so
        // the two arguments alone decide the result.
        return AppReopenPolicy::ActivationFacts{.presence = absent,
                                                .finishedLaunching = true,
                                                .launchFinished = true,
                                                .secondsSinceCompletion = seconds,
                                                .activationAttempts = attempts};
    };
    // The facts are taken by value, so the change applies to a copy and each row starts from an
    // unspoiled set.
    const auto with = [](AppReopenPolicy::ActivationFacts facts, auto change) {
        change(facts);
        return facts;
    };
    using Facts = AppReopenPolicy::ActivationFacts;
    // The wait doubles with each attempt and is measured from the completion of the launch, not
    // from the last activation: 2 s with no attempt yet, 4 s after one, 8 s after two. The end
    // point counts, so 2 passes and 1.99 does not. The rows that change a fact use 100 s and no
    // attempts, far past the wait, so only the changed fact can cause the refusal. An attempt
    // count below zero and a time that is NaN are refused as well.
    const struct {
        AppReopenPolicy::ActivationFacts facts;
        bool activate;
    } cases[] = {
        {finished(2, 0), true},
        {finished(1.99, 0), false},
        {finished(3.99, 1), false},
        {finished(4, 1), true},
        {finished(8, 2), true},
        {finished(100, 3), false}, // no fourth
        {finished(100, -1), false},
        {with(finished(100, 0), [](Facts& f) { f.presence = unknown; }), false},
        {with(finished(100, 0), [](Facts& f) { f.presence = present; }), false},
        // The app is still launching.
        {with(finished(100, 0), [](Facts& f) { f.finishedLaunching = false; }), false},
        // The open request has no answer yet.
        {with(finished(100, 0), [](Facts& f) { f.launchFinished = false; }), false},
        // It failed.
        {with(finished(100, 0), [](Facts& f) { f.launchFailed = true; }), false},
        {finished(std::numeric_limits<double>::quiet_NaN(), 0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppReopenPolicy::shouldActivate(c.facts), c.activate)
            << static_cast<int>(c.facts.presence) << " " << c.facts.secondsSinceCompletion
            << " s, attempts " << c.facts.activationAttempts;
}

} // namespace
} // namespace wynfold
