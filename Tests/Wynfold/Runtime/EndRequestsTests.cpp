// A signal that asks the process to end reaches the event loop as a request, and the process
// lives on to answer it; a signal the starter ignored stays ignored, and the end of the object
// gives the signals back the handling they had.
#include "Wynfold/Runtime/EndRequests.h"

#include <QCoreApplication>
#include <csignal>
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

} // namespace
} // namespace wynfold
