// A saved window's own start resolves by the first window of the started process, fails with
// the launch's error, and fails when its process ends or a minute passes without a window.
#include "WynfoldCore/Recovery/WindowLaunchAttempt.h"

#include <gtest/gtest.h>

namespace wynfold {
namespace {

using LaunchAttempt = WindowLaunchAttempt;

// All cases measure from this instant, so 1001, the launch date of the started process, lies one
// second after the request.
const Date requestedAt{1000};

// Copies the launch into a shared object of its own, so no two cases share an answer. Without a
// launch the attempt would hold a null pointer, which none of the cases below uses.
LaunchAttempt startedAttempt(std::optional<ApplicationLaunch> launch) {
    return {.setupID = UUID{},
            .assignmentID = 7,
            .bundleID = "XTerm",
            .requestedAt = requestedAt,
            .launch = launch ? std::make_shared<ApplicationLaunch>(*launch) : nullptr};
}

RestoreWindow startedWindow(std::uint32_t id, std::int32_t pid, Date launched) {
    return {.id = id, .pid = pid, .bundleID = "XTerm", .launchDate = launched};
}

TEST(WindowLaunchAttempt, ResolvesByTheStartedProcessesWindow) {
    const ApplicationLaunch running{};
    const ApplicationLaunch started{
        .finished = true, .pid = 50, .launchDate = Date{1001}, .finishedAt = Date{1001}};
    const ApplicationLaunch failed{.finished = true, .error = "No such file."};
    const std::vector<RestoreWindow> others{startedWindow(3, 40, Date{900})};
    // Window 9 comes before 8, so taking the first match would give the wrong answer. Window 3 has
    // the lowest number of all but belongs to process 40, so windows must be filtered by process
    // before the lowest is picked.
    const std::vector<RestoreWindow> shown{startedWindow(9, 50, Date{1001}),
                                           startedWindow(8, 50, Date{1001}),
                                           startedWindow(3, 40, Date{900})};
    // The process number is 50 again, but the launch date is 1100 instead of 1001, so the number
    // alone must not identify the process.
    const std::vector<RestoreWindow> reusedPID{startedWindow(9, 50, Date{1100})};
    // While the launch is unfinished, a process that does not run means waiting, not failure. The
    // minute is inclusive: a request at 1000 fails at 1060. At -5 the date is 995, and a negative
    // time fails too, since waiting for the clock to catch up could take far longer than a minute.
    const struct {
        const char* name;
        std::optional<ApplicationLaunch> launch;
        std::vector<RestoreWindow> windows;
        bool processRuns;
        double secondsAfterRequest;
        LaunchAttempt::Resolution expected;
    } cases[] = {
        {"no answer yet", running, others, false, 5, LaunchAttempt::Waiting{}},
        {"no answer within a minute", running, others, false, 60,
         LaunchAttempt::Failed{"The program was started again but showed no window."}},
        {"the start failed", failed, others, false, 1, LaunchAttempt::Failed{"No such file."}},
        {"started, its window not yet shown", started, others, true, 2, LaunchAttempt::Waiting{}},
        {"its lowest-numbered window shows", started, shown, true, 2,
         LaunchAttempt::Arrived{startedWindow(8, 50, Date{1001})}},
        {"a window shows after its process ended", started, shown, false, 2,
         LaunchAttempt::Arrived{startedWindow(8, 50, Date{1001})}},
        {"another process under the same id is not it", started, reusedPID, true, 2,
         LaunchAttempt::Waiting{}},
        {"the process ended without a window", started, others, false, 2,
         LaunchAttempt::Failed{"The program was started again but showed no window."}},
        {"a minute without a window", started, others, true, 60,
         LaunchAttempt::Failed{"The program was started again but showed no window."}},
        {"a clock set back before the start", started, others, true, -5,
         LaunchAttempt::Failed{"The program was started again but showed no window."}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        const auto attempt = startedAttempt(example.launch);
        // The date is an argument, so a minute passes without any real waiting.
        EXPECT_EQ(attempt.resolve(example.windows, example.processRuns,
                                  requestedAt.adding(example.secondsAfterRequest)),
                  example.expected);
    }
}

} // namespace
} // namespace wynfold
