#include "WynfoldUI/Entry/DemoSceneSteps.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <fstream>

namespace wynfold::ui {
namespace {

const std::string browser(BrowserProfile::browserBundleID);

} // namespace

void runFor(int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

void moveToDesktop(WynfoldModel& model, SimulatedDemoDesktop& demo, const std::string& title,
                   int screen, int desktop) {
    for (const auto& window : model.windows())
        if (window.title == title)
            if (auto* live = demo.world().desktop.window(window.id))
                live->spaces = {demo.world().desktopID(screen, desktop)};
    model.refresh(OnboardingPreview::keep);
}

void openUnreadableBrowser(WynfoldModel& model, SimulatedDemoDesktop& demo,
                           const std::filesystem::path& dataFolder) {
    auto& world = demo.world();
    std::filesystem::create_directories(dataFolder / "Default");
    std::ofstream(dataFolder / "Local State")
        << R"({"profile": {"info_cache": {"Default": {"name": "Work"}}}})";
    if (!world.desktop.app(browser))
        world.closedApp(browser, "Chromium Web Browser");
    auto& app = *world.desktop.app(browser);
    app.dataFolder = dataFolder.string();
    app.windowChildrenError = platform::AXError::notImplemented;
    world.desktop.launch(browser);
    world.window(browser, {.title = "New Tab - Chromium", .frame = Rect::make(420, 140, 900, 640)});
    model.refresh(OnboardingPreview::renew);
}

void quitUnreadableBrowser(WynfoldModel& model, SimulatedDemoDesktop& demo) {
    demo.world().desktop.quit(browser);
    model.refresh(OnboardingPreview::renew);
}

} // namespace wynfold::ui
