// wynfold-screenshots <folder>: starts the app on the simulated desktop with its small demo
// world, in fresh folders, and writes a PNG of every page, sheet and the guide, in the light and
// the dark appearance, as a user would see them. The pages without Desktop movement come from a
// second run of the program on the window-server library that lacks the move (whether the move
// exists is learnt once per process), started with the first run's setups and settings.
#include "Wynfold/App/WynfoldApp.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Kit/AlertDialog.h"
#include "WynfoldUI/Parts/SectionTitle.h"
#include "WynfoldUI/Parts/Sheets.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/MainWindow.h"
#include "WynfoldUI/Shell/ShellActions.h"
#include "WynfoldUI/Shell/TrayMenu.h"
#include "WynfoldUI/Shell/WynfoldShell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string_view>

namespace {

using namespace wynfold;

// wynfold-screenshots --without-desktop-movement <folder> <first run's home>
constexpr std::string_view withoutDesktopMovementFlag = "--without-desktop-movement";

const std::filesystem::path dataFolder = std::filesystem::path("data") / AppFolders::dataFolderName;
const std::filesystem::path settingsFolder =
    std::filesystem::path("config") / AppFolders::settingsFolderName;

// The setups, the guide's record and the settings of the first run, so that the second starts
// as the same user. Saving is refused without Desktop movement: the setups must come along.
bool copyUserFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    std::error_code failed;
    fs::create_directories(to / dataFolder, failed);
    for (const auto* name : {"setups.json", "onboarding.json"})
        if (!failed && fs::exists(from / dataFolder / name))
            fs::copy_file(from / dataFolder / name, to / dataFolder / name, failed);
    if (!failed && fs::exists(from / settingsFolder)) {
        fs::create_directories(to / settingsFolder, failed);
        if (!failed)
            fs::copy(from / settingsFolder, to / settingsFolder, fs::copy_options::recursive,
                     failed);
    }
    if (failed)
        std::cerr << "could not copy the first run's files: " << failed.message() << std::endl;
    return !failed;
}

// Runs this program again without Desktop movement, on the files of the first run's `home`.
bool picturesWithoutDesktopMovement(const QString& folder, const QString& home) {
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(),
              {QString::fromUtf8(withoutDesktopMovementFlag.data()), folder, home});
    if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit) {
        std::cerr << "the run without Desktop movement did not finish" << std::endl;
        return false;
    }
    return run.exitCode() == EXIT_SUCCESS;
}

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

bool savePicture(const QPixmap& picture, const QString& folder, const QString& name) {
    const auto path = folder + "/" + name + ".png";
    if (!picture.save(path)) {
        std::cerr << "could not write " << path.toStdString() << std::endl;
        return false;
    }
    std::cout << path.toStdString() << std::endl;
    return true;
}

// The error alert over the window, with an app's name and a path in its message as they come.
bool saveErrorAlert(WynfoldModel& model, ui::MainWindow& window,
                    const ui::SaveDrawnPicture& picture) {
    model.status().alert("Editor could not open “/home/sam/Notes & Plans/<draft>.md”. Check that "
                         "the file is still there, then restore again.");
    window.flush();
    settle();
    bool written = false;
    if (auto* alert = window.alert())
        written = picture([&] { return ui::withPopup(window, *alert); }, "error-alert");
    model.status().dismissAlert();
    window.flush();
    return written;
}

// The tray's menu as it opens from the panel, on the page's colour; then with the current setup
// named at great length, which its rows cut; then with more setups than the screen holds, in a
// column that scrolls, and its update submenu beside it.
bool saveTrayMenu(WynfoldModel& model, ui::TrayMenu& tray, const ui::SaveDrawnPicture& picture) {
    const auto take = [&](const QString& name, bool submenu = false) {
        return picture(
            [&] {
                tray.open();
                settle();
                auto& menu = submenu ? tray.updateMenu() : tray.menu();
                if (submenu)
                    for (int row = 0; row < tray.menu().rowCount(); ++row)
                        if (tray.menu().submenuAt(row)) {
                            tray.menu().choose(row);
                            settle();
                        }
                const auto shown = ui::popupPicture(menu);
                tray.menu().closeAll();
                return shown;
            },
            name);
    };
    bool written = take("tray-menu");
    const auto longName = std::string("Morning planning with the calendar, the team chat, the "
                                      "notes and every reference document open");
    if (const auto setup = ui::saveDemoSetup(model, longName)) {
        settle();
        written &= take("tray-menu-long-name");
        model.library().removeSetup(setup->id);
    }
    const auto saved = model.library().setups();
    if (!saved.empty()) {
        auto many = saved;
        for (int index = 1; many.size() < 80; ++index) {
            auto another = saved[0];
            another.id = UUID::random();
            another.name = "Project " + std::to_string(index);
            many = many.appending(std::move(another));
        }
        if (model.library().persistSetups(many)) {
            settle();
            written &= take("tray-menu-many-setups");
            written &= take("tray-menu-update-submenu", true);
            written &= static_cast<bool>(model.library().persistSetups(saved));
            settle();
        }
    }
    return written;
}

// Help › About Wynfold over the window.
bool saveAbout(ui::MainWindow& window, const ui::SaveDrawnPicture& picture) {
    window.showAbout();
    settle();
    bool written = false;
    if (auto* about = window.about()) {
        written = picture([&] { return ui::withPopup(window, *about); }, "about");
        about->close();
    }
    return written;
}

// Waits, showing the app, until `done` holds or a minute passes (a restore can wait for apps).
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 60000) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    if (done())
        return true;
    std::cerr << "the app was still busy after a minute" << std::endl;
    return false;
}

// The Windows page with its search focused, with its destination list open, while a search
// finds nothing and while the editor's "notes.md" moves to the other screen, then the Activity
// page with the move and a restore in its log. The window goes back afterwards.
bool windowsAndActivityScenes(WynfoldModel& model, ui::SimulatedDemoDesktop& demo,
                              ui::MainWindow& window, const ui::SaveWidgetPicture& save,
                              const ui::SaveDrawnPicture& savePicture) {
    bool written = true;
    model.navigation().setSelectedSection(AppSection::windows);
    window.flush();
    // The search with the text fields' focus.
    if (auto* search = window.mainView().pageWidget(ui::Page::windows)->findChild<QLineEdit*>()) {
        ui::focusWithKeyboard(*search);
        written &= save(window, "windows-search-focus");
        ui::dropKeyboardFocus(window);
    }
    // The destination's list, open over the page.
    if (auto* destination =
            window.mainView().pageWidget(ui::Page::windows)->findChild<QComboBox*>()) {
        written &= savePicture(
            [&] {
                destination->showPopup();
                settle();
                auto shown = ui::withPopup(window, *destination->view()->window());
                destination->hidePopup();
                return shown;
            },
            "windows-destination-list");
    }
    model.navigation().setSearch("Spreadsheet");
    window.flush();
    written &= save(window, "windows-no-match");
    model.navigation().setSearch("");
    const auto& windows = model.picture().windows();
    const auto notes = std::ranges::find(windows, "notes.md", &AppWindow::title);
    const auto& screens = model.picture().displays();
    if (notes == windows.end() || screens.size() < 2 || screens[1].desktops.size() < 2)
        return false;
    // Long enough for the picture of the running move.
    demo.world().desktop.window(notes->id)->spaceMoveDelay = platform::seconds(1);
    model.moveTest().select(*notes, model.picture().displays());
    model.moveTest().setDestinationID(screens[1].desktops[1].id);
    model.moveTest().moveSelected();
    window.flush();
    written &= save(window, "windows-moving");
    written &= waitFor([&] { return !model.status().isBusy(); });
    written &= save(window, "windows-moved");
    model.moveTest().undo();
    written &= waitFor([&] { return !model.status().isBusy(); });

    if (const auto setup = ui::saveDemoSetup(model, "Desk")) {
        model.restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
        written &= waitFor([&] { return !model.status().isBusy(); });
        model.library().removeSetup(setup->id);
    }
    model.navigation().setSelectedSection(AppSection::activity);
    window.flush();
    written &= save(window, "activity-log");
    model.navigation().setSelectedSection(AppSection::home);
    window.flush();
    return written;
}

} // namespace

int main(int argc, char** argv) {
    const bool withoutDesktopMovement = argc == 4 && argv[1] == withoutDesktopMovementFlag;
    if (argc != 2 && !withoutDesktopMovement) {
        std::cerr << "usage: wynfold-screenshots <folder>" << std::endl;
        return EXIT_FAILURE;
    }
    QApplication application(argc, argv);
    const auto startPalette = QApplication::palette();
    const QString folder = QString::fromLocal8Bit(argv[withoutDesktopMovement ? 2 : 1]);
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
        .folders = {.data = root / dataFolder, .settings = root / settingsFolder},
        .runtimeFolder = root / "runtime",
        .backend = BackendRequest::simulated};
    if (withoutDesktopMovement) {
        if (!copyUserFiles(argv[3], root))
            return EXIT_FAILURE;
        settings.systemLibraryPath = WYNFOLD_SKYLIGHT_WITHOUT_DESKTOP_MOVE;
    }
    auto app = WynfoldApp::start(settings, openers);
    if (!app) {
        std::cerr << app.error() << std::endl;
        return EXIT_FAILURE;
    }
    auto& model = (*app)->model();
    ui::WynfoldShell shell(**app, startPalette, ui::WynfoldShell::Tray::none);
    auto& window = shell.mainWindow();
    window.showWindow(ui::ShellActions::Activation::bringToFront);

    // The tray's menu, drawn from the same rows as the tray's own.
    ui::TrayMenu tray(model, shell.commands(), shell.appearance(), shell.desktopColorScheme());
    // Every picture shows one state, in the light and then in the dark appearance.
    const auto inBothAppearances = [&](const std::function<bool(const QString&)>& take) {
        bool written = true;
        for (const auto shown : {ui::WynfoldAppearance::light, ui::WynfoldAppearance::dark}) {
            shell.appearance().setAppearance(shown);
            window.flush();
            settle();
            written &= take("-" + QString::fromUtf8(ui::rawValue(shown).data()));
        }
        return written;
    };
    const ui::SaveWidgetPicture widget = [&](QWidget& shown, const QString& name) {
        return inBothAppearances(
            [&](const QString& suffix) { return save(shown, folder, name + suffix); });
    };
    const ui::SaveDrawnPicture picture = [&](const std::function<QPixmap()>& draw,
                                             const QString& name) {
        return inBothAppearances(
            [&](const QString& suffix) { return savePicture(draw(), folder, name + suffix); });
    };

    if (withoutDesktopMovement) {
        if (model.guide().onboarding().isPresented())
            shell.actions().skipSetupGuide();
        return ui::saveWithoutDesktopMovementScenes(model, window, widget) ? EXIT_SUCCESS
                                                                           : EXIT_FAILURE;
    }
    bool written = true;
    // The Activity page before anything happened.
    shell.actions().skipSetupGuide();
    model.navigation().setSelectedSection(AppSection::activity);
    window.flush();
    written &= widget(window, "activity-empty");
    model.navigation().setSelectedSection(AppSection::home);
    shell.actions().setupGuide();
    window.flush();

    written &= widget(window, "guide");
    written &= ui::saveGuideScenes(model, window, demo, "Desk", widget);
    if (model.guide().onboarding().isPresented())
        shell.actions().skipSetupGuide();
    for (const auto section : allAppSections) {
        model.navigation().setSelectedSection(section);
        window.flush();
        written &= widget(window, QString::fromStdString(ui::sectionTitle(section)).toLower());
    }
    written &= ui::saveSettingsScenes(model, window, picture);
    written &= ui::saveUpdateScenes(picture);
    written &= ui::saveRestoreScreenshots(model, window, widget, picture);
    model.navigation().setSelectedSection(AppSection::home);
    auto* help = ui::accessHelpSheet(&window, model);
    help->show();
    written &= widget(*help, "window-access-sheet");
    help->close();
    written &= ui::saveReviewScenes(model, window, widget);
    written &= saveErrorAlert(model, window, picture);
    written &= saveAbout(window, picture);
    written &= saveTrayMenu(model, tray, picture);
    written &= windowsAndActivityScenes(model, demo, window, widget, picture);
    written &= ui::writeHomeScreenshots(model, window, demo, widget, picture);
    written &= ui::writeSetupsScreenshots(model, window, demo, widget, picture);
    written &= picturesWithoutDesktopMovement(folder, home.path());
    return written ? EXIT_SUCCESS : EXIT_FAILURE;
}
