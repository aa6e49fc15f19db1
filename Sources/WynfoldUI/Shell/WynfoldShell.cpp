#include "WynfoldUI/Shell/WynfoldShell.h"

#include "Wynfold/App/WynfoldApp.h"

#include <QApplication>

namespace wynfold::ui {

WynfoldShell::WynfoldShell(WynfoldApp& app, const QPalette& startPalette, Tray tray)
    : app_(app)
    , desktop_(startPalette)
    , appearance_(app.defaults(), desktop_)
    , actions_(app.model(),
               {.showMainWindow =
                    [this](ShellActions::Activation activation) {
                        window_->showWindow(activation == ShellActions::Activation::bringToFront);
                    },
                .quit = [] { QApplication::quit(); },
                .now = [this] { return app_.backend().clock().date(); }}) {
    window_ = std::make_unique<MainWindow>(app.model(), actions_, appearance_);
    if (tray == Tray::whenAvailable && QSystemTrayIcon::isSystemTrayAvailable())
        tray_ = std::make_unique<TrayMenu>(app.model(), actions_, appearance_);
    // With the tray the app lives on when its window closes; without it there is no way back.
    QApplication::setQuitOnLastWindowClosed(!tray_);

    auto& model = app.model();
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [&model](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive && !model.isBusy())
                    model.refresh(true);
            });
    connect(&app.instance(), &SingleInstance::activationRequested, this,
            [this] { window_->showWindow(true); });
}

WynfoldShell::~WynfoldShell() = default;

void WynfoldShell::start() {
    window_->showWindow(true);
    if (tray_)
        tray_->show();
}

} // namespace wynfold::ui
