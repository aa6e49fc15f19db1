// wynfold-screenshots <folder>: starts the app on the simulated desktop with its small demo
// world, in fresh folders, and writes a PNG of every page, sheet and the guide, in the light and
// the dark appearance, as a user would see them.
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldUI/Entry/HomeScreenshots.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/Sheets.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/WynfoldShell.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>

namespace {

using namespace wynfold;

void settle() {
    for (int round = 0; round < 10; ++round) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

bool save(QWidget& widget, const QString& folder, const QString& name) {
    settle();
    const auto path = folder + "/" + name + ".png";
    if (!widget.grab().save(path)) {
        std::cerr << "could not write " << path.toStdString() << std::endl;
        return false;
    }
    std::cout << path.toStdString() << std::endl;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: wynfold-screenshots <folder>" << std::endl;
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    const auto startPalette = QApplication::palette();
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(folder);
    QTemporaryDir home;

    ui::SimulatedDemoDesktop demo;
    auto openers = BackendOpeners::builtIn();
    openers.simulated = [&demo] {
        return SelectedBackend{std::shared_ptr<platform::PlatformBackend>(std::shared_ptr<void>(),
                                                                          &demo.world().desktop),
                               "simulated"};
    };
    const auto root = std::filesystem::path(home.path().toStdString());
    std::filesystem::create_directories(root / "runtime");
    WynfoldApp::Settings settings{
        .folders = {.data = root / "data" / "Vantrel", .settings = root / "config" / "wynfold"},
        .runtimeFolder = root / "runtime",
        .backend = BackendRequest::simulated};
    auto app = WynfoldApp::start(settings, openers);
    if (!app) {
        std::cerr << app.error() << std::endl;
        return EXIT_FAILURE;
    }
    auto& model = (*app)->model();
    ui::WynfoldShell shell(**app, startPalette, ui::WynfoldShell::Tray::none);
    auto& window = shell.mainWindow();
    window.showWindow(true);

    bool written = true;
    for (const auto appearance : {ui::WynfoldAppearance::light, ui::WynfoldAppearance::dark}) {
        shell.appearance().setAppearance(appearance);
        const auto suffix = "-" + QString::fromUtf8(ui::rawValue(appearance).data());
        written &= save(window, folder, "guide" + suffix);
        if (model.onboarding().isPresented())
            shell.actions().skipSetupGuide();
        for (const char* page : {"Home", "Setups", "Windows", "Activity", "Settings"}) {
            model.setSelectedSection(page);
            window.flush();
            written &= save(window, folder, QString(page).toLower() + suffix);
        }
        model.setSelectedSection("Home");
        auto* help = ui::accessHelpSheet(&window);
        help->show();
        written &= save(*help, folder, "window-access-sheet" + suffix);
        help->close();
        // The guide again for the next appearance.
        shell.actions().setupGuide();
        window.flush();
    }
    for (const auto appearance : {ui::WynfoldAppearance::light, ui::WynfoldAppearance::dark}) {
        shell.appearance().setAppearance(appearance);
        if (model.onboarding().isPresented())
            shell.actions().skipSetupGuide();
        written &= ui::writeHomeScreenshots(
            model, window, demo, "-" + QString::fromUtf8(ui::rawValue(appearance).data()),
            [&](QWidget& widget, const QString& name) { return save(widget, folder, name); });
    }
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
