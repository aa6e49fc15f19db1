#include "WynfoldUI/Shell/WynfoldShell.h"

#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldUI/Guide/OnboardingView.h"
#include "WynfoldUI/Home/WynfoldHomeView.h"
#include "WynfoldUI/Kit/SavedAppIconCache.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/WindowForward.h"
#include "WynfoldUI/Shell/WindowPlan.h"

#include <QApplication>
#include <QTimer>

namespace wynfold::ui {

WynfoldShell::WynfoldShell(WynfoldApp& app, const QPalette& startPalette, Tray tray)
    : app_(app)
    , desktop_(startPalette)
    , appearance_(app.defaults(), desktop_)
    , actions_(app.model(), {.showMainWindow =
                                 [this](ShellActions::Activation activation) {
                                     window_->showWindow(activation);
                                 },
                             .closeMainWindow = [this] { window_->close(); },
                             .quit = [] { QApplication::quit(); },
                             .showAbout = [this] { window_->showAbout(); }})
    , overlayPanels_(reduceMotion_, savedAppIcons(),
                     [&backend = app.backend()] { return backend.clock().now(); }) {
    app.model().restoreOverlay().setPanelFactory(&overlayPanels_);
    app.model().guide().setDesktopShortcuts(&desktopShortcuts_);
    commands_ = std::make_unique<CommandActions>(app.model(), actions_, appearance_);
    window_ = std::make_unique<MainWindow>(app.model(), *commands_, appearance_);
    window_->setWindowTitle(QString::fromStdString(mainWindowTitle(app.backendName())));
    static_cast<WynfoldHomeView*>(window_->mainView().pageWidget(Page::home))
        ->follow(reduceMotion_);
    window_->guide().follow(reduceMotion_);
    hasTray_ = tray == Tray::whenAvailable && QSystemTrayIcon::isSystemTrayAvailable();
    // With the tray the app lives on when its window closes; without it there is no way back.
    QApplication::setQuitOnLastWindowClosed(!hasTray_);

    app.instance().setBringForward(
        [this](auto answer) { WindowForward::bring(*window_, std::move(answer)); });
}

WynfoldShell::~WynfoldShell() {
    app_.instance().setBringForward(nullptr);
    app_.model().restoreOverlay().setPanelFactory(nullptr);
    app_.model().guide().setDesktopShortcuts(nullptr);
}

void WynfoldShell::start() {
    window_->showWindow(ShellActions::Activation::bringToFront);
    // Later starts wait for this one until it has a window to bring forward.
    app_.instance().answerRequests();
    if (!hasTray_)
        return;
    // The tray icon follows once the window is on its way, which is what the user waits for.
    QTimer::singleShot(0, this, [this] {
        tray_ = std::make_unique<TrayMenu>(app_.model(), *commands_, appearance_, desktop_);
        tray_->show();
    });
}

} // namespace wynfold::ui
