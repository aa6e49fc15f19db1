#include "WynfoldUI/Entry/WynfoldProgram.h"

#include "Wynfold/App/WynfoldApp.h"
#include "Wynfold/Runtime/EndRequests.h"
#include "Wynfold/Runtime/ReplacedProcess.h"
#include "WynfoldUI/Entry/ProgramEnvironment.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Kit/X11Display.h"
#include "WynfoldUI/Shell/WynfoldShell.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

namespace {

std::optional<std::string> variable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

// Runs its action once, when the window it watches is first on screen.
class FirstExposure final : public QObject {
public:
    FirstExposure(QObject* parent, std::function<void()> action)
        : QObject(parent)
        , action_(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            action_();
        }
        return false;
    }

private:
    std::function<void()> action_;
};

} // namespace

namespace wynfold::ui {

int runWynfoldProgram(int argc, char** argv, const UpdaterFactoryMaker& makeUpdaterFactory) {
    const auto environment = ProgramEnvironment::read(variable);
    if (!environment) {
        std::cerr << environment.error() << std::endl;
        return EXIT_FAILURE;
    }
    // The backend drives X11 windows, so ours is an X11 window as well, also in a session
    // that would offer Wayland.
    if (environment->backend == BackendRequest::automatic && !variable("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // Repaints reach the X server as images sent over the connection rather than through shared
    // memory. With shared memory, Qt waits for the server (a round trip) before it paints over any
    // part it handed over since its last wait, and Home's mark, repainting a few pixels beside the
    // ones it repainted last, paid that at each of its steps; a few pixels cost nothing to send.
    // Qt reads the variable once, as it connects: the apps the program opens do not inherit it.
    const bool sendsImages = !variable("QT_XCB_NO_MITSHM");
    if (sendsImages)
        qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication application(argc, argv);
    if (sendsImages)
        qunsetenv("QT_XCB_NO_MITSHM");
    QApplication::setApplicationName(QStringLiteral("Wynfold"));
    QApplication::setApplicationDisplayName(QStringLiteral("Wynfold"));
    QApplication::setDesktopFileName(QStringLiteral("app.wynfold.Wynfold"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/wynfold/AppIcon.svg")));
    const auto startPalette = QApplication::palette();

    std::unique_ptr<SimulatedDemoDesktop> demo;
    auto openers = BackendOpeners::builtIn();
    openers.simulated = [&demo] {
        demo = std::make_unique<SimulatedDemoDesktop>();
        return SelectedBackend{std::shared_ptr<platform::PlatformBackend>(std::shared_ptr<void>(),
                                                                          &demo->world().desktop),
                               "simulated"};
    };
    // Started by an update's relaunch: the program it replaces holds the data folder until it
    // has ended. Should it hang, the claim below says that Wynfold is already running.
    if (const auto replaced = ReplacedProcess::fromArguments({argv + 1, argv + argc}))
        (void)replaced->waitForEnd(std::chrono::seconds(30));
    // Declared before the app, so that a request to end meets Wynfold's own answer until the
    // app and its last write are gone. Installed once the app runs: a start that waits for the
    // running instance still ends at once.
    std::unique_ptr<EndRequests> endRequests;
    WynfoldApp::Settings settings{.folders = environment->folders,
                                  .backend = environment->backend,
                                  .firstPicture = WynfoldModel::FirstPicture::whenShown,
                                  .updater = makeUpdaterFactory};
    auto app = WynfoldApp::start(settings, openers);
    if (!app) {
        std::cerr << app.error() << std::endl;
        // The running Wynfold answered: the request was carried out as far as the window
        // manager allowed, and the sentence says how far.
        const bool answered =
            app.error() == AlreadyRunning{AlreadyRunning::Answer::broughtForward}.message() ||
            app.error() == AlreadyRunning{AlreadyRunning::Answer::leftBehind}.message();
        return answered ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    endRequests = std::make_unique<EndRequests>(displayConnectionBroken);
    WynfoldShell shell(**app, startPalette);
    // Ended from outside as by Quit: what is under way settles before the process ends.
    QObject::connect(endRequests.get(), &EndRequests::endRequested, &shell,
                     [&shell] { shell.actions().quit(); });
    // The display gone, the event loop never runs again: what Quit's end would write is written
    // before the process ends.
    QObject::connect(endRequests.get(), &EndRequests::displayLost, &shell,
                     [&app] { (*app)->model().library().finishWrites(); });
    shell.start();
    // The windows are read once the window has painted, or after a second if it is not shown.
    auto& model = (*app)->model();
    const auto takeFirstPicture = [&model] { model.takeFirstPicture(); };
    QTimer::singleShot(std::chrono::seconds(1), &shell, takeFirstPicture);
    if (auto* window = shell.mainWindow().windowHandle())
        window->installEventFilter(new FirstExposure(
            &shell, [&shell, takeFirstPicture, reports = environment->reportsExposure] {
                if (reports)
                    std::cout << "exposed" << std::endl;
                QTimer::singleShot(0, &shell, takeFirstPicture);
            }));
    const int status = QApplication::exec();
    return status;
}

} // namespace wynfold::ui
