// What /proc tells about processes: a process's start time and executable whatever its command
// name holds, read once per process, and nothing for one that ended.
#include "Platform/X11/ProcessFacts.h"

#include <array>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace wynfold::platform::x11 {
namespace {

// A child process that waits until it is killed; -1 when none could be started.
pid_t waitingChild() {
    const pid_t child = fork();
    if (child == 0) {
        pause();
        _exit(0);
    }
    return child;
}

// Kills the child and waits for its end without collecting it, so that it stays a zombie.
bool killUncollected(pid_t child) {
    kill(child, SIGKILL);
    siginfo_t ended{};
    return waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOWAIT) == 0;
}

TEST(ProcessFactsCache, ACommandNameWithParenthesesAndSpacesHidesNoField) {
    std::array<char, 17> ownName{};
    ASSERT_EQ(prctl(PR_GET_NAME, ownName.data()), 0);
    const auto pid = static_cast<std::int32_t>(getpid());
    const auto plain = ProcessFactsCache().facts(pid);
    ASSERT_TRUE(plain && plain->started);

    ASSERT_EQ(prctl(PR_SET_NAME, "a) 1 2 (b) Z 3"), 0);
    const auto odd = ProcessFactsCache().facts(pid);
    prctl(PR_SET_NAME, ownName.data());
    ASSERT_TRUE(odd) << "the name's Z is not the state";
    EXPECT_EQ(odd->started, plain->started);
    EXPECT_EQ(odd->executable, processExecutable(pid));
    EXPECT_TRUE(odd->executable);
}

TEST(ProcessFactsCache, AProcessThatEndedHasNoFactsEvenBeforeItIsCollected) {
    ProcessFactsCache cache;
    const pid_t child = waitingChild();
    ASSERT_GE(child, 0);
    EXPECT_TRUE(cache.facts(child)) << "running";
    ASSERT_TRUE(killUncollected(child));
    EXPECT_FALSE(cache.facts(child)) << "a zombie until it is collected";
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(cache.facts(child)) << "gone";
    EXPECT_FALSE(cache.facts(0));
}

TEST(ProcessFactsCache, AProcessIsReadOnceAndItsEndIsToldWithoutReadingAgain) {
    ProcessFactsCache cache;
    const pid_t child = waitingChild();
    ASSERT_GE(child, 0);
    const auto first = cache.facts(child);
    ASSERT_TRUE(first && first->started);
    const auto read = processFileReads();
    const auto generation = cache.generation();
    for (int question = 0; question < 10; ++question)
        EXPECT_EQ(cache.facts(child)->started, first->started);
    EXPECT_EQ(processFileReads(), read) << "asked again, nothing is read";
    EXPECT_EQ(cache.generation(), generation);
    EXPECT_TRUE(cache.watchesAll());

    ASSERT_TRUE(killUncollected(child));
    cache.takeEnded();
    EXPECT_NE(cache.generation(), generation) << "the kernel told of the end";
    EXPECT_EQ(processFileReads(), read);
    waitpid(child, nullptr, 0);
    EXPECT_FALSE(cache.facts(child));
}

} // namespace
} // namespace wynfold::platform::x11
