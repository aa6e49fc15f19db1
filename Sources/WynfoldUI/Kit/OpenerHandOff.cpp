#include "WynfoldUI/Kit/OpenerHandOff.h"

#include "WynfoldUI/Kit/AlertDialog.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <memory>

namespace wynfold::ui {

void OpenerHandOff::open(const QUrl& target, QObject* context,
                         std::function<void(bool taken)> done) {
    // The process belongs to the application, so that an opener still running outlives the view
    // that asked for it; it goes once it has ended.
    auto* opener = new QProcess(QCoreApplication::instance());
    opener->setProgram(QString::fromLatin1(program));
    // One argument, never seen by a shell.
    opener->setArguments({target.toString(QUrl::FullyEncoded)});
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    auto told = std::make_shared<bool>(false);
    const QPointer<QObject> asker(context);
    const auto tell = [told, asker, done = std::move(done)](bool taken) {
        if (*told)
            return;
        *told = true;
        if (asker)
            done(taken);
    };
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, tell](int code, QProcess::ExitStatus status) {
                         tell(status == QProcess::NormalExit && code == 0);
                         opener->deleteLater();
                     });
    // Queued: a program that cannot be started may be told inside `start`.
    QObject::connect(
        opener, &QProcess::errorOccurred, opener,
        [opener, tell](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            tell(false);
            opener->deleteLater();
        },
        Qt::QueuedConnection);
    QTimer::singleShot(handedOnAfter, opener, [tell] { tell(true); });
    opener->start();
}

void OpenerHandOff::openOrSay(const QUrl& target, QWidget* asker, std::string title,
                              std::string message) {
    open(target, asker,
         [asker, title = std::move(title), message = std::move(message)](bool taken) {
             if (taken)
                 return;
             auto* alert = new AlertDialog(
                 asker->window(),
                 {.title = title,
                  .message = message,
                  .actions = {{.title = "OK", .role = Button::Role::prominent, .cancels = true}}});
             alert->open();
         });
}

} // namespace wynfold::ui
