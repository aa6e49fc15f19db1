// Everything the user sees of the running app, over the started `WynfoldApp`: the appearance,
// the main window with its menu bar and sheets, and the tray icon where the desktop has a tray.
// Without a tray, closing the window quits.
#pragma once

#include "WynfoldUI/Guide/LinuxDesktopShortcuts.h"
#include "WynfoldUI/Kit/AppearanceController.h"
#include "WynfoldUI/Kit/DesktopColorScheme.h"
#include "WynfoldUI/Kit/DesktopKeys.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/ReduceMotion.h"
#include "WynfoldUI/Overlay/RestoreOverlayPanels.h"
#include "WynfoldUI/Shell/CommandActions.h"
#include "WynfoldUI/Shell/MainWindow.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/TrayMenu.h"

#include <memory>

namespace wynfold {
class WynfoldApp;
}

namespace wynfold::ui {

class WynfoldShell final : public QObject {
    Q_OBJECT

public:
    enum class Tray { whenAvailable, none };

    // Needs the QApplication; `startPalette` is its palette before the shell set its own.
    WynfoldShell(WynfoldApp& app, const QPalette& startPalette, Tray tray = Tray::whenAvailable);
    ~WynfoldShell() override;

    // Shows the main window and from then on answers later starts, then shows the tray icon
    // where the desktop has a tray.
    void start();

    MainWindow& mainWindow() { return *window_; }
    AppearanceController& appearance() { return appearance_; }
    const DesktopColorScheme& desktopColorScheme() const { return desktop_; }
    ShellActions& actions() { return actions_; }
    CommandActions& commands() { return *commands_; }

private:
    WynfoldApp& app_;
    DesktopColorScheme desktop_;
    AppearanceController appearance_;
    // The keyboard focus ring of every window, and the keys Linux desktops give controls.
    FocusRings focusRings_;
    DesktopKeys desktopKeys_;
    ShellActions actions_;
    std::unique_ptr<CommandActions> commands_;
    // The desktop's wish for less motion, one for the Home page, the guide and the restore overlay.
    ReduceMotion reduceMotion_;
    std::unique_ptr<MainWindow> window_;
    bool hasTray_ = false;
    std::unique_ptr<TrayMenu> tray_;
    // The restore overlay's windows, installed on the model's overlay while the shell lives.
    RestoreOverlayPanels overlayPanels_;
    // The desktop's clipboard, file manager and workspace tools, installed on the model likewise.
    LinuxDesktopShortcuts desktopShortcuts_;
};

} // namespace wynfold::ui
