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
    const AppLaunchAttempt tied{.requestedAt = requested, .pid = 42, .launchDate = launched};
    const AppLaunchAttempt untied{.requestedAt = requested};
    const AppLaunchAttempt tiedWithoutDate{.requestedAt = requested, .pid = 42};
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
    EXPECT_FALSE(untied.isPending(std::nullopt, std::nullopt,
                                  Date{std::numeric_limits<double>::quiet_NaN()}));
}

TEST(AppReopenPolicy, OpensClosedAppsAndSettledAppsWithoutWindows) {
    using enum AppWindowPresence;
    const struct {
        bool running, finished;
        AppWindowPresence presence;
        bool settled, pending;
        bool open;
    } cases[] = {
        {false, false, absent, false, false, true}, // closed: at once
        {false, false, absent, true, true, false},  // a pending request blocks even that
        {true, false, absent, true, false, false},  // still launching
        {true, true, absent, false, false, false},  // within the first 3 s
        {true, true, absent, true, false, true},    // running without a window
        {true, true, present, true, false, false},
        {true, true, unknown, true, false, false}, // cannot tell: never opened in the background
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            AppReopenPolicy::shouldOpen(c.running, c.finished, c.presence, c.settled, c.pending),
            c.open)
            << c.running << c.finished << static_cast<int>(c.presence) << c.settled << c.pending;
}

TEST(AppReopenPolicy, ActivatesThreeTimesAfterTwoFourAndEightSeconds) {
    using enum AppWindowPresence;
    const struct {
        AppWindowPresence presence;
        bool finishedLaunching, launchFinished, launchFailed;
        double seconds;
        int attempts;
        bool activate;
    } cases[] = {
        {absent, true, true, false, 2, 0, true},
        {absent, true, true, false, 1.99, 0, false},
        {absent, true, true, false, 3.99, 1, false},
        {absent, true, true, false, 4, 1, true},
        {absent, true, true, false, 8, 2, true},
        {absent, true, true, false, 100, 3, false}, // no fourth
        {absent, true, true, false, 100, -1, false},
        {unknown, true, true, false, 100, 0, false},
        {present, true, true, false, 100, 0, false},
        {absent, false, true, false, 100, 0, false}, // the app is still launching
        {absent, true, false, false, 100, 0, false}, // the open request has no answer yet
        {absent, true, true, true, 100, 0, false},   // it failed
        {absent, true, true, false, std::numeric_limits<double>::quiet_NaN(), 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppReopenPolicy::shouldActivate(c.presence, c.finishedLaunching, c.launchFinished,
                                                  c.launchFailed, c.seconds, c.attempts),
                  c.activate)
            << static_cast<int>(c.presence) << " " << c.seconds << " s, attempts " << c.attempts;
}

} // namespace
} // namespace wynfold
