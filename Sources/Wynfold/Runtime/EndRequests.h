// A request from outside to end the process (a logout's or `kill`'s SIGTERM, a closed terminal's
// SIGHUP, Ctrl+C's SIGINT) is answered as Quit is: on the event loop, once the work in hand has
// reached a point where it may stop, so that no write is cut short. A second request while the
// first one is handled ends the process at once, as it would without Wynfold's own answer; a
// signal the starter ignored stays ignored. The display's loss (the X server ended) ends the
// process too: Qt ends it with exit() once its connection broke, and the event loop never runs
// again, so the work in hand is finished on that way out, as Qt leaves it.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace wynfold {

class EndRequests final : public QObject {
    Q_OBJECT

public:
    // Whether the connection to the display broke; none when the app has no display.
    using DisplayCheck = std::function<bool()>;

    // Takes over the signals' handling, and watches the process's end for the display's loss,
    // for the life of this object; one at a time per process.
    explicit EndRequests(DisplayCheck displayBroke = {}, QObject* parent = nullptr);
    // Gives the signals back their default handling.
    ~EndRequests() override;

    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

Q_SIGNALS:
    // Fires on the event loop once requests arrived.
    void endRequested();
    // Fires once, when the process is ending on this object's thread while its connection to
    // the display is broken: from inside the end that Qt began. Whoever follows it finishes the
    // work in hand before it returns, as the end of Quit would; then the process ends with Quit's
    // status. Qt's own end would otherwise cut short a write on another thread.
    void displayLost();

private:
    // Run by exit(), for the one that listens then.
    static void processEnding();
    void readRequests();

    DisplayCheck displayBroke_;

    // The reading end of the pipe the signal handler writes into: a handler may do nothing but
    // write a byte there, and the notifier carries it to the event loop.
    int reading_ = -1;
    QSocketNotifier* notifier_ = nullptr; // owned through the QObject tree
};

} // namespace wynfold
