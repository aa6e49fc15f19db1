#include "WynfoldUI/Entry/HomeScreenshots.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Shell/MainWindow.h"

#include <QElapsedTimer>

namespace wynfold::ui {
namespace {

void waitUntilIdle(WynfoldModel& model) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (model.isBusy() && elapsed.elapsed() < 60000)
        runFor(20);
}

std::optional<std::uint32_t> windowTitled(const WynfoldModel& model, const std::string& title) {
    for (const auto& window : model.windows())
        if (window.title == title)
            return window.id;
    return std::nullopt;
}

} // namespace

bool writeHomeScreenshots(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                          const QString& suffix,
                          const std::function<bool(QWidget&, const QString&)>& save) {
    const auto shoot = [&](const char* scene) {
        model.setSelectedSection("Home");
        window.flush();
        runFor(450); // past the page's fade-in
        return save(window, QStringLiteral("home-%1%2").arg(scene, suffix));
    };
    for (const auto& setup : std::vector(model.setups()))
        model.removeSetup(setup.id);
    model.refresh(OnboardingPreview::keep);
    bool written = shoot("0-setups");

    (void)model.saveSetup("Writing");
    written &= shoot("1-setup");

    moveToDesktop(model, demo, "Inbox", 0, 1);
    (void)model.saveSetup("Mail and notes");
    moveToDesktop(model, demo, "Terminal", 0, 1);
    (void)model.saveSetup("Deep work with a terminal and every reference open");
    moveToDesktop(model, demo, "Inbox", 0, 3);
    (void)model.saveSetup("Evening");
    written &= shoot("4-setups");

    // "Writing" again, with one window slow to move, so that the restore can be seen running.
    moveToDesktop(model, demo, "Terminal", 0, 2);
    moveToDesktop(model, demo, "notes.md", 0, 3);
    if (const auto notes = windowTitled(model, "notes.md"))
        demo.world().desktop.window(*notes)->spaceMoveDelay = std::chrono::seconds(3);
    // A copy: the restore replaces the list it came from.
    for (const auto& setup : std::vector(model.setups()))
        if (setup.name == "Writing")
            model.restoreStoredSetup(setup.id);
    window.flush();
    runFor(1200);
    written &= save(window, "home-restoring" + suffix);
    waitUntilIdle(model);
    if (const auto notes = windowTitled(model, "notes.md"))
        demo.world().desktop.window(*notes)->spaceMoveDelay = platform::Duration{0};
    written &= shoot("restored");
    return written;
}

} // namespace wynfold::ui
