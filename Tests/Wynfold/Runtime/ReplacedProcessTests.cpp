// The hand-off of an update's relaunch: the old program names itself in the new one's
// arguments, and the new one waits for exactly that process to end, not for another that took
// its id, and not at all for one that has ended.
#include "Wynfold/Runtime/ReplacedProcess.h"
#include "Wynfold/Updates/Feed/InstalledProgram.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace wynfold {
namespace {

using namespace std::chrono_literals;

TEST(ReplacedProcess, TheRelaunchNamesThisProcessAndTheNewProgramReadsIt) {
    const auto self = ReplacedProcess::current();
    ASSERT_TRUE(self);
    EXPECT_EQ(self->pid, ::getpid());
    EXPECT_EQ(ReplacedProcess::fromArguments({"--verbose", self->argument()}), self);

    // An earlier naming is passed on only as this process.
    EXPECT_EQ(
        relaunchArguments({QStringLiteral("--updated"), QStringLiteral("--replaces-process=1:2")}),
        (QStringList{QStringLiteral("--updated"), QString::fromStdString(self->argument())}));

    for (const std::vector<std::string>& arguments : {std::vector<std::string>{},
                                                      {"--replaces-process=12"},
                                                      {"--replaces-process=a:1"},
                                                      {"--replaces-process=-1:5"},
                                                      {"--replaces-process=0:5"},
                                                      {"--replaces-process=1:"},
                                                      {"--replaces-process=1:2:3"},
                                                      {"replaces-process=1:2"}})
        EXPECT_EQ(ReplacedProcess::fromArguments(arguments), std::nullopt)
            << (arguments.empty() ? "" : arguments[0]);
}

TEST(ReplacedProcess, TheNewProgramWaitsForTheOldOneToEnd) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const auto old = ReplacedProcess::running(child);
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->waitForEnd(0ms)) << "it still runs";

    std::thread end([child] { ::kill(child, SIGKILL); });
    EXPECT_TRUE(old->waitForEnd(60s));
    end.join();
    EXPECT_EQ(ReplacedProcess::running(child), std::nullopt)
        << "an ended process that is not reaped yet runs no more";
    ::waitpid(child, nullptr, 0);
    EXPECT_TRUE(old->waitForEnd(60s)) << "an id no process has is no reason to wait";
}

TEST(ReplacedProcess, AnIdThatNamesAnotherProcessNowIsNotWaitedFor) {
    auto self = ReplacedProcess::current();
    ASSERT_TRUE(self);
    ++self->startTime;
    EXPECT_TRUE(self->waitForEnd(60s));
}

} // namespace
} // namespace wynfold
