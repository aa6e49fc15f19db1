#include "Wynfold/Runtime/EndRequests.h"

#include <QSocketNotifier>
#include <QThread>
#include <array>
#include <cerrno>
#include <csignal>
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

// The one that hears Qt's messages, and the handler they went to before (Qt's own when none
// was installed).
EndRequests* listening = nullptr;
QtMessageHandler earlier = nullptr;

// How Qt's X11 platform says that the display connection is gone, just before it ends the
// process with exit(1): from its event handling, and from Xlib's handler of a broken connection.
bool tellsOfADisplayLost(QtMsgType type, const QString& message) {
    return type == QtWarningMsg && message.startsWith(QStringLiteral("The X11 connection broke"));
}

void hearMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Said as before, so that the log tells why the program ended.
    earlier(type, context, message);
    auto* requests = listening;
    if (!requests || !tellsOfADisplayLost(type, message) ||
        QThread::currentThread() != requests->thread())
        return;
    // Heard once: what follows may say more on its way out.
    listening = nullptr;
    Q_EMIT requests->displayLost();
    std::exit(EXIT_SUCCESS);
}

} // namespace

EndRequests::EndRequests(QObject* parent)
    : QObject(parent) {
    listening = this;
    earlier = qInstallMessageHandler(hearMessage);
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
    qInstallMessageHandler(earlier);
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
