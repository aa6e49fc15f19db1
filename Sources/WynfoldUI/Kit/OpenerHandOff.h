// Hands a folder, a mail draft or a web page to the desktop's opener (xdg-open) and tells, once,
// whether it was taken. Starting the opener is not enough: without a file manager, mail app or
// browser for the target, xdg-open starts, finds nothing and ends with an error, and a user who
// was told nothing waits for a window that never comes.
#pragma once

#include <QObject>
#include <QUrl>
#include <chrono>
#include <functional>
#include <string>

class QWidget;

namespace wynfold::ui {

struct OpenerHandOff {
    // The desktop's opener, found on PATH when a target is handed over.
    static constexpr const char* program = "xdg-open";
    // On some desktops xdg-open waits for the program it started, such as a browser, to end:
    // one still running this long after it started has handed the target on.
    static constexpr std::chrono::seconds handedOnAfter{10};

    // Runs the opener for `target`; `done` gets true once it has ended well or is still running
    // after `handedOnAfter`, false when it could not be started or ended with an error. `done`
    // runs on the event loop, never inside this call, and not at all once `context` is gone.
    static void open(const QUrl& target, QObject* context, std::function<void(bool taken)> done);

    // Runs the opener for `target`; when it is not taken, an alert over `asker`'s window says
    // `title` and `message` (what did not open, and what the user can do instead).
    static void openOrSay(const QUrl& target, QWidget* asker, std::string title,
                          std::string message);
};

} // namespace wynfold::ui
