#include "WynfoldUI/Entry/DemoSceneSteps.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>

namespace wynfold::ui {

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

} // namespace wynfold::ui
