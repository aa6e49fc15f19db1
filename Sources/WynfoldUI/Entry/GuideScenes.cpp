#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Entry/DemoSceneSteps.h"
#include "WynfoldUI/Entry/ScreenshotScenes.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Guide/OnboardingView.h"
#include "WynfoldUI/Guide/SavePage.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Parts/PermissionCard.h"
#include "WynfoldUI/Shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVariantAnimation>

namespace wynfold::ui {
namespace {

constexpr qint64 restoreWaitMilliseconds = 60'000;

void settle(MainWindow& window) {
    window.flush();
    for (int round = 0; round < 10; ++round)
        QApplication::processEvents();
    window.guide().flush();
    // The picture shows the step itself, not its fade from the one before.
    while (window.guide().stepTransition().state() == QAbstractAnimation::Running)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

bool saveGuideScenes(WynfoldModel& model, MainWindow& window, SimulatedDemoDesktop& demo,
                     const std::string& setupName, const SaveWidgetPicture& save) {
    bool written = true;
    const auto shoot = [&](const char* name) {
        settle(window);
        written &= save(window, QString::fromUtf8(name));
    };
    auto& guide = window.guide();
    // Back to the first page, whatever an earlier run left.
    model.guide().showSetupGuide();
    for (int step = 0; step < 4; ++step)
        model.guide().onboardingBack();
    shoot("guide-welcome");
    // Settings opened from the guide: the sidebar offers only the way back and Settings.
    model.navigation().setSelectedSection(AppSection::settings);
    shoot("guide-settings");
    model.navigation().setSelectedSection(AppSection::setups);

    model.guide().onboardingNext();
    shoot("guide-access");
    demo.world().desktop.setTrusted(false);
    model.windowAccess().check();
    shoot("guide-access-missing");
    if (auto* card = qobject_cast<PermissionCard*>(guide.page())) {
        card->help().setExpanded(true);
        shoot("guide-access-help");
    }
    demo.world().desktop.setTrusted(true);
    model.windowAccess().check();

    model.guide().onboardingNext();
    model.library().setSetupName(setupName);
    model.guide().onboardingViewed();
    shoot("guide-save");
    // The advice's header at the scrolling column's edge, with its whole ring.
    if (auto* page = qobject_cast<SavePage*>(guide.page())) {
        focusWithKeyboard(page->preparation().header());
        shoot("guide-save-focus");
        dropKeyboardFocus(window);
    }
    if (auto* page = qobject_cast<SavePage*>(guide.page())) {
        page->preparation().setExpanded(true);
        settle(window);
        written &= save(*page, "guide-save-page-whole");
        page->preparation().setExpanded(false);
    }
    const QTemporaryDir browserData;
    openUnreadableBrowser(model, demo, browserData.path().toStdString());
    shoot("guide-save-unreadable-profiles");
    if (auto* page = qobject_cast<SavePage*>(guide.page()))
        written &= save(*page, "guide-save-unreadable-profiles-page-whole");
    quitUnreadableBrowser(model, demo);

    model.guide().saveOnboardingSetup();
    shoot("guide-result");
    // A saved window moved away and slow to come back, so that the test restore is seen running
    // and then puts the layout back.
    moveToDesktop(model, demo, "notes.md", 0, 2);
    setMoveDelay(model, demo, "notes.md", std::chrono::seconds(4));
    model.guide().tryFirstRestore();
    runFor(600);
    shoot("guide-result-restoring");
    QElapsedTimer waited;
    waited.start();
    while (model.status().isBusy() && waited.elapsed() < restoreWaitMilliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    if (model.status().isBusy()) {
        model.restorer().stopRestore();
        while (model.status().isBusy())
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    setMoveDelay(model, demo, "notes.md", platform::Duration{0});
    shoot("guide-result-after-restore");

    // Back on the save page with a setup saved, which the page offers to use instead.
    model.guide().onboardingBack();
    settle(window);
    if (auto* page = qobject_cast<SavePage*>(guide.page()))
        written &= save(*page, "guide-save-existing-setup-page-whole");
    if (!model.library().setups().empty())
        model.guide().useExistingSetup(model.library().setups().front());
    return written;
}

} // namespace wynfold::ui
