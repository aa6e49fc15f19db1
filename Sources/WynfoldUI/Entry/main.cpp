// The `wynfold` program: starts the app on the desktop backend chosen by WYNFOLD_BACKEND (the
// X11 session by default, or the simulated desktop), keeps one running instance per data folder
// (after an update, once the replaced one has ended) and shows the main window and the tray icon.
#include "Wynfold/App/ReplacedProcess.h"
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldUI/Entry/ProgramEnvironment.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Shell/WynfoldShell.h"

#include <QApplication>
#include <QIcon>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

std::optional<std::string> variable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

// Prints "exposed" once the window is first on screen.
class ExposureReport final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            std::cout << "exposed" << std::endl;
            watched->removeEventFilter(this);
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    using namespace wynfold;
    const auto environment = ui::ProgramEnvironment::read(variable);
    if (!environment) {
        std::cerr << environment.error() << std::endl;
        return EXIT_FAILURE;
    }
    // The backend drives X11 windows, so ours is an X11 window as well, also in a session
    // that would offer Wayland.
    if (environment->backend == BackendRequest::automatic && !variable("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wynfold"));
    QApplication::setApplicationDisplayName(QStringLiteral("Wynfold"));
    QApplication::setDesktopFileName(QStringLiteral("app.wynfold.Wynfold"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/wynfold/AppIcon.svg")));
    const auto startPalette = QApplication::palette();

    std::unique_ptr<ui::SimulatedDemoDesktop> demo;
    auto openers = BackendOpeners::builtIn();
    openers.simulated = [&demo] {
        demo = std::make_unique<ui::SimulatedDemoDesktop>();
        return SelectedBackend{std::shared_ptr<platform::PlatformBackend>(std::shared_ptr<void>(),
                                                                          &demo->world().desktop),
                               "simulated"};
    };
    // Started by an update's relaunch: the program it replaces holds the data folder until it
    // has ended. Should it hang, the claim below says that Wynfold is already running.
    if (const auto replaced = ReplacedProcess::fromArguments({argv + 1, argv + argc}))
        (void)replaced->waitForEnd(std::chrono::seconds(30));
    WynfoldApp::Settings settings{.folders = environment->folders, .backend = environment->backend};
    auto app = WynfoldApp::start(settings, openers);
    if (!app) {
        std::cerr << app.error() << std::endl;
        const bool broughtForward = app.error() == AlreadyRunning{.broughtForward = true}.message();
        return broughtForward ? EXIT_SUCCESS : EXIT_FAILURE;
    }

    ui::WynfoldShell shell(**app, startPalette);
    shell.start();
    if (environment->reportsExposure)
        if (auto* window = shell.mainWindow().windowHandle())
            window->installEventFilter(new ExposureReport(&shell));
    const int status = QApplication::exec();
    return status;
}
