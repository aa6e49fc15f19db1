#include "Wynfold/Runtime/EndRequests.h"

#include <QSocketNotifier>
#include <QThread>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace wynfold {
namespace {

constexpr std::array endSignals{SIGTERM, SIGHUP, SIGINT};

// The writing end of the pipe, for the handler; -1 while no EndRequests lives.
volatile std::sig_atomic_t writing = -1;
// The handling each signal had before, given back at the end.
std::array<struct sigaction, endSignals.size()> before{};

void carryToEventLoop(int) {
    const int saved = errno;
    const char request = 1;
    // A full pipe already holds a request that the event loop has yet to read.
    (void)!::write(writing, &request, 1);
    errno = saved;
}

// The one that watches the process's end.
EndRequests* listening = nullptr;

} // namespace

// Qt calls exit() the moment its display connection broke, with no word that could be relied
// on (its warnings may be turned off), so the connection itself is asked.
void EndRequests::processEnding() {
    auto* requests = listening;
    if (!requests || QThread::currentThread() != requests->thread() || !requests->displayBroke_ ||
        !requests->displayBroke_())
        return;
    listening = nullptr;
    Q_EMIT requests->displayLost();
    // Quit's status, and nothing more of this end: what it would go on to destroy may still be
    // in use by the work just finished.
    std::fflush(nullptr);
    ::_exit(EXIT_SUCCESS);
}

EndRequests::EndRequests(DisplayCheck displayBroke, QObject* parent)
    : QObject(parent)
    , displayBroke_(std::move(displayBroke)) {
    listening = this;
    // Once per process: a handler cannot be taken back, and it asks whoever listens then.
    static const bool watching = std::atexit(processEnding) == 0;
    (void)watching;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // without a pipe the signals end the process as they always did
    reading_ = ends[0];
    writing = ends[1];
    notifier_ = new QSocketNotifier(reading_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &EndRequests::readRequests);
    struct sigaction action {};
    action.sa_handler = carryToEventLoop;
    sigemptyset(&action.sa_mask);
    // Interrupted reads and writes go on; a second request meets the default handling.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (std::size_t index = 0; index < endSignals.size(); ++index) {
        ::sigaction(endSignals[index], nullptr, &before[index]);
        // A signal the starter ignored (SIGHUP under nohup) stays ignored.
        if (before[index].sa_handler != SIG_IGN)
            ::sigaction(endSignals[index], &action, nullptr);
    }
}

EndRequests::~EndRequests() {
    if (listening == this)
        listening = nullptr;
    if (reading_ < 0)
        return;
    for (std::size_t index = 0; index < endSignals.size(); ++index)
        ::sigaction(endSignals[index], &before[index], nullptr);
    ::close(static_cast<int>(writing));
    writing = -1;
    ::close(reading_);
}

void EndRequests::readRequests() {
    std::array<char, 16> requests{};
    bool requested = false;
    while (::read(reading_, requests.data(), requests.size()) > 0)
        requested = true;
    if (requested)
        Q_EMIT endRequested();
}

} // namespace wynfold
