// A signal that asks the process to end reaches the event loop as a request, and the process
// lives on to answer it; a signal the starter ignored stays ignored, and the end of the object
// gives the signals back the handling they had. An end that Qt begins because the display
// connection broke finishes the work in hand and ends with Quit's status, whatever Qt said.
#include "Wynfold/Runtime/EndRequests.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace wynfold {
namespace {

// How many requests the event loop saw once it handled what is waiting.
int requestsSeen(EndRequests& requests, int signal) {
    int seen = 0;
    const auto connection =
        QObject::connect(&requests, &EndRequests::endRequested, [&seen] { ++seen; });
    ::raise(signal);
    // The handler has written its byte before `raise` returns: a few rounds of the loop find it.
    for (int round = 0; round < 10; ++round)
        QCoreApplication::processEvents();
    QObject::disconnect(connection);
    return seen;
}

void (*handlerOf(int signal))(int) {
    struct sigaction current {};
    ::sigaction(signal, nullptr, &current);
    return current.sa_handler;
}

TEST(EndRequests, ASignalToEndBecomesOneRequestOnTheEventLoop) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    std::signal(SIGHUP, SIG_IGN);
    {
        EndRequests requests;
        EXPECT_EQ(requestsSeen(requests, SIGTERM), 1);
        EXPECT_EQ(requestsSeen(requests, SIGINT), 1);
        EXPECT_EQ(requestsSeen(requests, SIGHUP), 0) << "ignored, as under nohup";
    }
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_IGN);
    std::signal(SIGHUP, SIG_DFL);
}

// Ends the process as Qt does once its display connection broke, with `displayBroke` telling
// the requests whether it did: whether the work was finished shows in what the process said.
[[noreturn]] void endAsQtDoes(bool displayBroke) {
    int argc = 0;
    QCoreApplication application(argc, nullptr);
    EndRequests requests([displayBroke] { return displayBroke; });
    QObject::connect(&requests, &EndRequests::displayLost,
                     [] { std::fputs("the work in hand is finished\n", stderr); });
    std::exit(EXIT_FAILURE);
}

TEST(EndRequestsDeathTest, AnEndForTheLostDisplayFinishesTheWorkAndEndsAsQuitDoes) {
    // The end runs in a process of its own: the threadsafe style starts the test anew.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(endAsQtDoes(true), ::testing::ExitedWithCode(EXIT_SUCCESS),
                "the work in hand is finished");
    EXPECT_EXIT(endAsQtDoes(false), ::testing::ExitedWithCode(EXIT_FAILURE),
                ::testing::Not(::testing::HasSubstr("finished")))
        << "another end is left as it was";
}

} // namespace
} // namespace wynfold
