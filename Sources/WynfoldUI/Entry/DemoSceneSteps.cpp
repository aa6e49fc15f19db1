/*
 * Provides the steps a demo scene is put together from: waiting, arranging windows and apps on a
 * simulated desktop, moving scroll position and focus, finding controls and composing pictures of
 * pop-ups. Steps that move windows or start and quit the browser change the simulated world first
 * and refresh the model last, so that the model reads the finished state. Steps that scroll or
 * move focus end in runFor(), which lets the event loop deliver their effects before the next
 * step. The waits process events on the calling thread, so slots and timers run inside them.
 */
#include "WynfoldUI/Entry/DemoSceneSteps.h"

#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldCore/Setups/BrowserProfile.h"
#include "WynfoldUI/Entry/SimulatedDemoDesktop.h"
#include "WynfoldUI/Kit/DisclosureGroup.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/WynfoldTheme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QScrollArea>
#include <QThread>
#include <algorithm>
#include <fstream>

namespace wynfold::ui {
namespace {

const std::string browser(BrowserProfile::browserBundleID);

} // namespace

// Alternates between handling events and a pause of 10 ms. The time is checked only between
// rounds, so a slow handler can make the wait longer than asked; with 0 or less no event is
// handled at all.
void runFor(int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
}

// Gives up after 60 seconds and returns just as it does when idle, so a caller that depends on the
// work being done has to ask the status itself.
void waitUntilIdle(WynfoldModel& model) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (model.status().isBusy() && elapsed.elapsed() < 60000)
        runFor(20);
}

// A failed save is shown as the model's alert, and the caller gets nothing.
std::optional<SavedSetup> saveDemoSetup(WynfoldModel& model, const std::string& name) {
    auto saved = model.library().saveSetup(name);
    if (!saved) {
        model.status().alert(saved.error());
        return std::nullopt;
    }
    return std::move(saved).value();
}

void moveToDesktop(WynfoldModel& model, SimulatedDemoDesktop& demo, const std::string& title,
                   int screen, int desktop) {
    // A restore in an earlier scene may have removed the Desktop as an empty extra one.
    auto& world = demo.world();
    const auto& displays = world.desktop.displays();
    if (screen >= 0 && static_cast<std::size_t>(screen) < displays.size()) {
        const auto& shown = displays[static_cast<std::size_t>(screen)];
        // Full-screen spaces are left out of the count. With two ordinary Desktops present and
        // `desktop` 4, the loop below adds two.
        auto desktops = std::ranges::count_if(
            shown.spaces, [](const auto& space) { return !space.isFullscreen; });
        for (; desktops < desktop; ++desktops)
            world.desktop.addSpace(shown.screenNumber);
    }
    // Each window with this title moves, and its list of spaces is replaced, so it stands on the
    // one Desktop only. A window the simulated desktop does not have is passed over.
    for (const auto& window : model.picture().windows())
        if (window.title == title)
            if (auto* live = demo.world().desktop.window(window.id))
                live->spaces = {demo.world().desktopID(screen, desktop)};
    model.refresh(OnboardingPreview::keep);
}

// Slows only the first window with this title, where moveToDesktop() takes each match. Without a
// match nothing happens.
void setMoveDelay(WynfoldModel& model, SimulatedDemoDesktop& demo, const std::string& title,
                  platform::Duration delay) {
    const auto& windows = model.picture().windows();
    if (const auto found = std::ranges::find(windows, title, &AppWindow::title);
        found != windows.end())
        if (auto* live = demo.world().desktop.window(found->id))
            live->spaceMoveDelay = delay;
}

// Goes through all ancestors, from the inside out, so that a target in nested scroll areas is
// brought into view in each of them.
void scrollTo(QWidget& target) {
    for (auto* parent = target.parentWidget(); parent; parent = parent->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(parent))
            scroll->ensureWidgetVisible(&target, 0, 0);
    runFor(100);
}

void focusWithKeyboard(QWidget& control) {
    scrollTo(control);
    // A pop-up closed in an earlier scene may have left no window active.
    control.window()->activateWindow();
    runFor(100);
    // Qt passes this window attribute to styles as the state for focus reached by keyboard. It is
    // set before the focus moves, so that the control's first repaint with focus already has it.
    control.window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control.setFocus(Qt::TabFocusReason);
    runFor(100);
}

void dropKeyboardFocus(QWidget& window) {
    // Clearing the focus alone would leave the window marked, and a control focused later by other
    // means would still count as reached by keyboard.
    window.setAttribute(Qt::WA_KeyboardFocusChange, false);
    if (auto* focused = window.focusWidget())
        focused->clearFocus();
    runFor(100);
}

// isVisibleTo() ignores whether `root` itself is shown, so buttons are found in a hidden root too,
// while those hidden within it are skipped. Null when none matches.
QWidget* buttonTitled(QWidget& root, const QString& title) {
    for (auto* button : root.findChildren<QAbstractButton*>())
        if (button->text() == title && button->isVisibleTo(&root))
            return button;
    return nullptr;
}

// Unlike buttonTitled(), this finds a hidden group as well.
DisclosureGroup* disclosureTitled(QWidget& root, const QString& title) {
    for (auto* group : root.findChildren<DisclosureGroup*>())
        if (group->header().title().text() == title)
            return group;
    return nullptr;
}

namespace {

// `popup` as the screen shows it: cut to its shape where it has one.
QPixmap shapedGrab(QWidget& popup) {
    const auto picture = popup.grab();
    const auto shape = popup.mask();
    if (shape.isEmpty())
        return picture;
    QPixmap cut(picture.size());
    cut.setDevicePixelRatio(picture.devicePixelRatio());
    // A new pixmap's content is undefined, so it is cleared first; otherwise the corners outside
    // the shape could show anything.
    cut.fill(Qt::transparent);
    QPainter painter(&cut);
    painter.setClipRegion(shape);
    painter.drawPixmap(0, 0, picture);
    return cut;
}

} // namespace

QPixmap popupPicture(QWidget& popup) {
    constexpr int margin = 12;
    const auto shown = shapedGrab(popup);
    // The size is in device pixels: a pop-up of 200 by 100 at ratio 2 gives (200 + 24) * 2 by (100
    // + 24) * 2, that is 448 by 248. With the ratio set, the painter below works in the pop-up's
    // own units.
    QPixmap picture((popup.size() + QSize(2 * margin, 2 * margin)) * shown.devicePixelRatio());
    picture.setDevicePixelRatio(shown.devicePixelRatio());
    picture.fill(WynfoldTheme::of(popup.palette()).background);
    QPainter painter(&picture);
    painter.drawPixmap(margin, margin, shown);
    return picture;
}

QPixmap withPopup(QWidget& window, QWidget& popup) {
    auto picture = window.grab();
    QPainter painter(&picture);
    // Going through global coordinates also places a pop-up that is a window of its own. What
    // reaches beyond `window` is cut off, as the picture has the window's size.
    const QRect placed(popup.mapToGlobal(QPoint(0, 0)) - window.mapToGlobal(QPoint(0, 0)),
                       popup.size());
    painter.drawPixmap(placed.topLeft(), shapedGrab(popup));
    // A dialog's edge is the window manager's frame, which a grab leaves out: without one the
    // dialog would melt into the cards behind it.
    if (popup.windowType() == Qt::Dialog) {
        painter.setPen(WynfoldTheme::of(popup.palette()).outline);
        painter.setBrush(Qt::NoBrush);
        // drawRect() with a thin pen also covers the pixel after the rectangle's right and bottom
        // edge. For a pop-up on pixels 10 to 109 the outline falls on 9 and 110, just outside it.
        painter.drawRect(placed.adjusted(-1, -1, 0, 0));
    }
    return picture;
}

void openUnreadableBrowser(WynfoldModel& model, SimulatedDemoDesktop& demo,
                           const std::filesystem::path& dataFolder) {
    auto& world = demo.world();
    std::filesystem::create_directories(dataFolder / "Default");
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // model is refreshed.
    std::ofstream(dataFolder / "Local State")
        << R"({"profile": {"info_cache": {"Default": {"name": "Work"}}}})";
    // The app is added only when the desktop does not know it yet, so the scene can be repeated;
    // the lookup below is dereferenced unchecked and relies on this.
    if (!world.desktop.app(browser))
        world.closedApp(browser, "Chromium Web Browser");
    auto& app = *world.desktop.app(browser);
    app.dataFolder = dataFolder.string();
    // The icon the browser's own desktop entry names, as the X11 desktop would answer.
    app.icon = AppIcon{"chromium"};
    // Set ahead of launch() and window(), so that the browser starts with the error in place.
    app.windowChildrenError = platform::AXError::notImplemented;
    world.desktop.launch(browser);
    world.window(browser, {.title = "New Tab - Chromium", .frame = Rect::make(420, 140, 900, 640)});
    model.refresh(OnboardingPreview::renew);
}

// Leaves the files in the data folder and the error set on the app as they are.
void quitUnreadableBrowser(WynfoldModel& model, SimulatedDemoDesktop& demo) {
    demo.world().desktop.quit(browser);
    model.refresh(OnboardingPreview::renew);
}

} // namespace wynfold::ui
