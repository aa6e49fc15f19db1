// A request from outside to end the process (a logout's or `kill`'s SIGTERM, a closed terminal's
// SIGHUP, Ctrl+C's SIGINT) is answered as Quit is: on the event loop, once the work in hand has
// reached a point where it may stop, so that no write is cut short. A second request while the
// first one is handled ends the process at once, as it would without Wynfold's own answer; a
// signal the starter ignored stays ignored.
#pragma once

#include <QObject>

class QSocketNotifier;

namespace wynfold {

class EndRequests final : public QObject {
    Q_OBJECT

public:
    // Takes over the signals' handling for the life of this object; one at a time per process.
    explicit EndRequests(QObject* parent = nullptr);
    // Gives the signals back their default handling.
    ~EndRequests() override;

    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

Q_SIGNALS:
    // Fires on the event loop once requests arrived.
    void endRequested();

private:
    void readRequests();

    // The reading end of the pipe the signal handler writes into: a handler may do nothing but
    // write a byte there, and the notifier carries it to the event loop.
    int reading_ = -1;
    QSocketNotifier* notifier_ = nullptr; // owned through the QObject tree
};

} // namespace wynfold
