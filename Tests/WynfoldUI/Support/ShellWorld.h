// The shell's widgets over the app model on a simulated desktop (ModelWorld), offscreen: the
// appearance on in-memory settings, the commands, and the main window and tray menu built on
// demand. The guide is skipped unless a test keeps it.
#pragma once

#include "Support/ModelWorld.h"
#include "WynfoldUI/Kit/AppearanceController.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Shell/CommandActions.h"
#include "WynfoldUI/Shell/MainWindow.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/TrayMenu.h"

#include <QApplication>

namespace wynfold::testing {

struct ShellWorld : ModelWorld {
    std::unique_ptr<ui::DesktopColorScheme> desktop;
    std::unique_ptr<ui::AppearanceController> appearance;
    std::unique_ptr<ui::FocusRings> focusRings;
    std::unique_ptr<ui::ShellActions> actions;
    std::unique_ptr<ui::CommandActions> commands;
    std::unique_ptr<ui::MainWindow> window;
    std::unique_ptr<ui::TrayMenu> tray;
    // The desktop's colour scheme as the shell finds it at the start.
    ui::ColorScheme desktopScheme = ui::ColorScheme::light;
    int shown = 0;
    int broughtToFront = 0;
    int quits = 0;

    ShellWorld() { oneScreenTwoDesktops(); }
    ~ShellWorld() {
        tray.reset();
        window.reset();
        focusRings.reset();
    }

    // Whether the setup guide shows at the start or is put off, as most tests want.
    enum class Guide { deferred, kept };

    // Starts the model and the shell's widgets.
    void start(Guide guide = Guide::deferred) {
        auto& started = startModel();
        if (guide == Guide::deferred)
            started.guide().deferOnboarding();
        desktop = std::make_unique<ui::DesktopColorScheme>(ui::paletteFor(desktopScheme));
        appearance = std::make_unique<ui::AppearanceController>(defaults, *desktop);
        focusRings = std::make_unique<ui::FocusRings>();
        actions = std::make_unique<ui::ShellActions>(
            started, ui::ShellActions::Hooks{
                         .showMainWindow =
                             [this](ui::ShellActions::Activation activation) {
                                 ++shown;
                                 if (activation == ui::ShellActions::Activation::bringToFront)
                                     ++broughtToFront;
                                 window->showWindow(ui::ShellActions::Activation::showOnly);
                             },
                         .closeMainWindow = [this] { window->close(); },
                         .quit = [this] { ++quits; },
                         .showAbout = [this] { window->showAbout(); }});
        commands = std::make_unique<ui::CommandActions>(started, *actions, *appearance);
        window = std::make_unique<ui::MainWindow>(started, *commands, *appearance);
        tray = std::make_unique<ui::TrayMenu>(started, *commands, *appearance, *desktop);
    }

    // Lets queued syncs run.
    static void settle() {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
    }
};

} // namespace wynfold::testing
