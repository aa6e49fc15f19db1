// The shell's widgets over the app model on a simulated desktop: the appearance switch restyles
// the open window at once, the tray menu restores a setup, the sheets and the alert open and
// close with the model, closing the window returns to Home, and the tray icon reads on the panel
// whatever the app's own appearance.
#include "Kit/Contrast.h"
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "TestSupport/Patience.h"
#include "WynfoldUI/Guide/OnboardingView.h"
#include "WynfoldUI/Home/ActiveSetupCard.h"
#include "WynfoldUI/Home/WynfoldHomeView.h"
#include "WynfoldUI/Kit/AppearancePicker.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/ElidedName.h"
#include "WynfoldUI/Kit/FocusRing.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/ReadingOrder.h"
#include "WynfoldUI/Parts/Sheets.h"
#include "WynfoldUI/Review/RestoreReviewDialog.h"
#include "WynfoldUI/Shell/AboutDialog.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/PageHeader.h"
#include "WynfoldUI/Shell/Sidebar.h"
#include "WynfoldUI/Shell/StatusFooter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;
using testing::ShellWorld;

struct Shell : ::testing::Test {
    ShellWorld fixture;

    WynfoldModel& model() { return *fixture.model; }
    MainWindow& window() { return *fixture.window; }

    void showWindow() {
        window().showWindow(ShellActions::Activation::showOnly);
        window().flush();
        ShellWorld::settle();
    }

    // Makes `widget`'s window the active one, as a click into it does.
    static bool activate(QWidget& widget) {
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget, int(testing::patience.count()));
    }

    QAction* command(Command command) { return fixture.commands->action(command); }

    QAction* trayAction(const QString& title) {
        for (auto* action : fixture.tray->menu().actions())
            if (action->text() == title)
                return action;
        return nullptr;
    }
};

TEST_F(Shell, TheAppearanceSwitchRestylesTheOpenWindowAtOnce) {
    (void)fixture.defaults.set("appearance", "Dark"); // not one of the three: reads as system
    fixture.start();
    showWindow();
    auto* settings = window().mainView().pageWidget(Page::settings);
    auto* picker = settings->findChild<AppearancePicker*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(fixture.appearance->appearance(), WynfoldAppearance::system);
    EXPECT_EQ(picker->picker().currentIndex(), 0);
    EXPECT_EQ(picker->picker().label(1), "Light");
    EXPECT_EQ(schemeOf(window().palette()), ColorScheme::light);

    picker->picker().setCurrentIndex(2);
    Q_EMIT picker->picker().currentIndexChanged(2);
    ShellWorld::settle();

    EXPECT_EQ(fixture.defaults.text("appearance"), "dark");
    EXPECT_EQ(fixture.appearance->scheme(), ColorScheme::dark);
    EXPECT_EQ(schemeOf(QApplication::palette()), ColorScheme::dark);
    EXPECT_EQ(schemeOf(window().palette()), ColorScheme::dark);
    EXPECT_EQ(window().mainView().sidebar().palette().color(QPalette::Window),
              WynfoldTheme::of(ColorScheme::dark).background);
    fixture.appearance->setAppearance(WynfoldAppearance::system);
    ShellWorld::settle();
    EXPECT_EQ(schemeOf(window().palette()), ColorScheme::light);
}

TEST_F(Shell, TheWindowFollowsTheModelsPageAndCommands) {
    fixture.start();
    showWindow();
    EXPECT_GE(window().minimumWidth(), 1000);
    EXPECT_EQ(window().size(), MainWindow::defaultSize);
    EXPECT_EQ(window().content(), &window().mainView());
    EXPECT_EQ(window().mainView().sidebar().width(), Sidebar::fixedWidth);

    auto rows = window().mainView().sidebar().rows();
    QTest::mouseClick(rows[2], Qt::LeftButton);
    window().flush();
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::windows);
    EXPECT_EQ(window().mainView().currentPage(), Page::windows);

    EXPECT_FALSE(command(Command::undoLastMove)->isEnabled());
    EXPECT_TRUE(command(Command::refreshWindows)->isEnabled());
    EXPECT_FALSE(command(Command::cancelMove)->isEnabled());
    EXPECT_EQ(command(Command::refreshWindows)->shortcut(), QKeySequence("Ctrl+R"));
    EXPECT_EQ(command(Command::cancelMove)->shortcut(), QKeySequence(Qt::Key_Escape));

    // The window-access help opens as a sheet, which keeps Settings away until it closes.
    command(Command::windowAccessHelp)->trigger();
    window().flush();
    ShellWorld::settle();
    auto* sheet = window().openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    QTest::mouseClick(rows[4], Qt::LeftButton);
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::windows)
        << "Settings stays closed under a sheet";
    sheet->reject();
    ShellWorld::settle();
    EXPECT_FALSE(model().guide().showPermissionHelp());

    window().close();
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::home)
        << "a closed window opens on Home next time";
}

TEST_F(Shell, TabWalksTheWindowInReadingOrderPastVisibleControlsOnly) {
    fixture.start();
    showWindow();
    auto& view = window().mainView();
    const auto stops = focusStops(window());
    const auto first = [&](const QWidget& part) {
        const auto found = std::ranges::find_if(
            stops, [&](const QWidget* stop) { return stop == &part || part.isAncestorOf(stop); });
        return found - stops.begin();
    };
    const auto last = [&](const QWidget& part) {
        const auto found =
            std::ranges::find_if(stops.rbegin(), stops.rend(), [&](const QWidget* stop) {
                return stop == &part || part.isAncestorOf(stop);
            });
        return stops.rend() - found - 1;
    };
    const auto& page = *view.pageWidget(view.currentPage());
    ASSERT_LT(first(page), std::ssize(stops)) << "the page has controls";
    ASSERT_LT(first(view.footer()), std::ssize(stops)) << "the footer has a button";
    EXPECT_EQ(last(view.sidebar()), first(*view.header().refresh()) - 1)
        << "the sidebar, its Settings row last, then the header";
    EXPECT_LT(first(*view.header().refresh()), first(page));
    EXPECT_LT(last(page), first(view.footer())) << "the page before the footer";
    for (const auto* stop : stops) {
        EXPECT_TRUE(stop->isVisible() && stop->isEnabled() && !stop->size().isEmpty());
        EXPECT_EQ(qobject_cast<const QScrollArea*>(stop), nullptr) << "a scroll area shows nothing";
    }
}

TEST_F(Shell, OnALargeWindowEveryPageKeepsOneCentredColumn) {
    fixture.start();
    window().resize(2400, 900);
    showWindow();
    auto& view = window().mainView();
    const auto box = [&view](const QWidget& part) {
        return QRect(part.mapTo(&view, QPoint(0, 0)), part.size());
    };
    const int besideSidebar = box(view.sidebar()).right() + 2; // past the divider
    for (const auto section : allAppSections) {
        model().navigation().setSelectedSection(section);
        window().flush();
        ShellWorld::settle();
        const auto page = box(*view.pageWidget(view.currentPage()));
        EXPECT_EQ(page.width(), MainView::columnWidth);
        EXPECT_EQ(box(view.header()).left(), page.left());
        EXPECT_EQ(box(view.header()).width(), page.width()) << "the refresh button over the page";
        EXPECT_EQ(box(view.footer()).width(), page.width());
        EXPECT_NEAR(page.left() - besideSidebar, view.width() - 1 - page.right(), 1)
            << "in the middle of the room beside the sidebar";
    }
}

TEST_F(Shell, TheFocusRingShowsOnlyAfterTheKeyboardMovedTheFocus) {
    fixture.start();
    showWindow();
    ASSERT_TRUE(activate(window()));
    const auto rows = window().mainView().sidebar().rows();
    const auto ringed = [this] { return fixture.focusRings->ringedControl(); };

    rows[0]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ringed(), nullptr) << "a click shows no ring";
    QTest::keyClick(rows[0], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), rows[1]);
    EXPECT_EQ(ringed(), rows[1]);

    QTest::mousePress(rows[2], Qt::LeftButton);
    QTest::mouseRelease(rows[2], Qt::LeftButton);
    EXPECT_EQ(ringed(), nullptr) << "a pointer press takes the ring away";
    rows[3]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ringed(), nullptr) << "and it stays away until the keyboard moves the focus";

    // Qt hands the focus on with the Tab reason when a focused widget hides, without a key.
    rows[3]->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ringed(), nullptr);

    // Alt and a menu's letter give the menu bar the focus: it shows the open title, no ring.
    QTest::keyClick(rows[3], Qt::Key_Tab);
    ASSERT_NE(ringed(), nullptr);
    window().menuBar()->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window().menuBar());
    EXPECT_EQ(ringed(), nullptr) << "no ring around the whole menu bar";
}

TEST_F(Shell, TheFocusRingStandsInTheAccentAGapOutsideItsControl) {
    fixture.start();
    showWindow();
    ASSERT_TRUE(activate(window()));
    const auto theme = WynfoldTheme::of(window().palette());
    // A filled button, and a link, whose ring must keep clear of its letters.
    std::vector<Button*> controls;
    for (auto* button : window().findChildren<Button*>())
        if (button->isVisibleTo(&window()) && !button->title().isEmpty() &&
            (button->title() == "Save your first setup" ||
             (button->style().role == Button::Role::plain && controls.size() == 1)))
            controls.push_back(button);
    ASSERT_EQ(controls.size(), 2u);
    for (auto* control : controls) {
        const auto title = control->title().toStdString();
        // The page gave its first control the focus as it showed.
        control->clearFocus();
        window().setAttribute(Qt::WA_KeyboardFocusChange);
        control->setFocus(Qt::TabFocusReason);
        ShellWorld::settle();
        ASSERT_EQ(fixture.focusRings->ringedControl(), control);

        const auto image = window().grab().toImage();
        const QRect box(control->mapTo(&window(), QPoint(0, 0)), control->size());
        const int y = box.center().y();
        const auto at = [&](int x) { return image.pixelColor(x, y); };
        // Left of the control: the ring, then the gap (a link's wider) in the colour it stands
        // on, up to the control's edge, where a link's letters begin.
        const int reach = focusRingReach(*control).width();
        const int ringEnd = box.left() - reach + static_cast<int>(focusRing::width);
        const auto ground = at(box.left() - reach - 2);
        for (int x = box.left() - reach; x < ringEnd; ++x)
            EXPECT_EQ(at(x), theme.accent) << title << ": the ring at " << x - box.left();
        for (int x = ringEnd; x < box.left(); ++x)
            EXPECT_EQ(at(x), ground) << title << ": the gap at " << x - box.left();
        EXPECT_GE(box.left() - ringEnd, static_cast<int>(focusRing::gap));
    }
}

TEST_F(Shell, TheFocusStaysWhereTheUserIs) {
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Work"));
    fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};
    model().refresh(OnboardingPreview::keep);
    showWindow();
    ASSERT_TRUE(activate(window()));
    auto& view = window().mainView();
    auto& card = static_cast<WynfoldHomeView*>(view.pageWidget(Page::home))->activeSetup();
    const auto withKeyboard = [this](QWidget& control) {
        control.clearFocus();
        window().setAttribute(Qt::WA_KeyboardFocusChange);
        control.setFocus(Qt::TabFocusReason);
        ShellWorld::settle();
    };

    // Restore, pressed from the keyboard, is disabled while the restore runs: the focus stays
    // on its card, with its ring.
    auto* restore = testing::namedChild<Button>(card, "restoreButton");
    withKeyboard(*restore);
    QTest::keyClick(restore, Qt::Key_Space);
    ShellWorld::settle();
    ASSERT_TRUE(model().status().isBusy());
    ASSERT_FALSE(restore->isEnabled());
    auto* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(card.isAncestorOf(focus)) << focus->metaObject()->className();
    EXPECT_EQ(fixture.focusRings->ringedControl(), focus);
    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));
    ShellWorld::settle();

    // A control that opens another page leaves the focus on that page's first control.
    auto* viewSetup = card.findChild<Button*>();
    for (auto* button : card.findChildren<Button*>())
        if (button->title() == "View setup")
            viewSetup = button;
    withKeyboard(*viewSetup);
    QTest::keyClick(viewSetup, Qt::Key_Space);
    ShellWorld::settle();
    ASSERT_EQ(view.currentPage(), Page::setups);
    const auto stops = focusStops(*view.pageWidget(Page::setups));
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(QApplication::focusWidget(), stops.front());

    // From the guide to the pages, the focus lands on the page, not on the sidebar.
    model().guide().showSetupGuide();
    ShellWorld::settle();
    ASSERT_EQ(window().content(), &window().guide());
    auto* skip = window().guide().skip();
    withKeyboard(*skip);
    QTest::keyClick(skip, Qt::Key_Space);
    ShellWorld::settle();
    ASSERT_EQ(window().content(), &view);
    const auto pageStops = focusStops(*view.pageWidget(view.currentPage()));
    ASSERT_FALSE(pageStops.empty());
    EXPECT_EQ(QApplication::focusWidget(), pageStops.front());

    // A sidebar row keeps the focus on itself.
    auto* windowsRow = view.sidebar().rows()[2];
    withKeyboard(*windowsRow);
    QTest::keyClick(windowsRow, Qt::Key_Space);
    ShellWorld::settle();
    ASSERT_EQ(view.currentPage(), Page::windows);
    EXPECT_EQ(QApplication::focusWidget(), windowsRow);
}

TEST_F(Shell, TheMenusFollowALinuxAppsHabits) {
    fixture.start();
    // Each menu's titles in order, with its shortcut where it has one; "—" is a separator.
    std::vector<std::pair<std::string, std::vector<std::string>>> menus;
    for (const auto* entry : window().menuBar()->actions()) {
        const auto* menu = entry->menu();
        if (!menu)
            continue;
        std::vector<std::string> items;
        for (const auto* action : menu->actions()) {
            if (!action->isVisible())
                continue;
            auto item = action->isSeparator() ? QStringLiteral("—") : action->text();
            if (!action->shortcut().isEmpty())
                item += " [" + action->shortcut().toString() + "]";
            items.push_back(item.toStdString());
        }
        menus.emplace_back(menu->title().toStdString(), items);
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"&File", {"New setup… [Ctrl+N]", "—", "Close window [Ctrl+W]", "Quit [Ctrl+Q]"}},
        {"&Edit", {"Undo last move [Ctrl+Z]", "—", "Settings… [Ctrl+,]"}},
        {"&Setup", {"Refresh windows [Ctrl+R]", "Cancel move [Esc]"}},
        // No update feed in this build: no "Check for updates…" that could never act.
        {"&Help", {"Setup guide", "Window access…", "—", "Send feedback…", "—", "About Wynfold"}},
    };
    EXPECT_EQ(menus, expected);
}

TEST_F(Shell, HelpAboutShowsTheBuildInAKitDialogOfItsOwnSize) {
    fixture.start();
    showWindow();
    command(Command::about)->trigger();
    ShellWorld::settle();
    auto* about = window().about();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About Wynfold");
    EXPECT_EQ(about->minimumSize(), about->maximumSize()) << "it cannot be stretched";
    std::vector<std::string> texts;
    for (const auto* label : about->findChildren<PlainLabel*>())
        texts.push_back(label->text().toStdString());
    EXPECT_NE(std::ranges::find(texts, versionLine(model().build())), texts.end());
    EXPECT_EQ(qobject_cast<AboutDialog*>(about)->findChild<Button*>("websiteLink"), nullptr)
        << "a build that names no web site links to none";
    command(Command::about)->trigger();
    ShellWorld::settle();
    EXPECT_EQ(window().about(), about) << "one at a time";

    const BuildInfo build{.shortVersion = "1.4", .buildNumber = "212"};
    const auto withSite = aboutContent(build, "https://example.org");
    EXPECT_EQ(withSite.version, versionLine(build)) << "the version and the build, as Settings";
    EXPECT_EQ(withSite.website, "https://example.org");
    AboutDialog linked(&window(), withSite);
    ASSERT_NE(linked.findChild<Button*>("websiteLink"), nullptr);
    EXPECT_EQ(linked.findChild<Button*>("websiteLink")->title(), "https://example.org");
}

TEST_F(Shell, TheGuideShowsUntilItIsSkipped) {
    fixture.start(ShellWorld::Guide::kept);
    showWindow();
    EXPECT_EQ(window().content(), &window().guide());
    EXPECT_FALSE(command(Command::newSetup)->isEnabled());
    QTest::mouseClick(window().guide().skip(), Qt::LeftButton);
    window().flush();
    EXPECT_FALSE(model().guide().onboarding().isPresented());
    EXPECT_EQ(window().content(), &window().mainView());
    EXPECT_TRUE(command(Command::newSetup)->isEnabled());
}

TEST_F(Shell, AnErrorShowsInTheAlertAsPlainTextUntilItIsDismissed) {
    fixture.start();
    showWindow();
    model().status().alert("Could not remove the setup. Your saved setups are unchanged.");
    window().flush();
    ASSERT_NE(window().alert(), nullptr);
    auto* title = testing::namedChild<PlainLabel>(*window().alert(), "titleLabel");
    EXPECT_EQ(title->text(), "Couldn’t complete the action");
    EXPECT_EQ(window().alert()->messageLabel().text(),
              "Could not remove the setup. Your saved setups are unchanged.");

    // App names and paths in an error are shown as they are: no markup, no link to follow.
    const auto outside = std::string("Could not open <b>Tom & Jerry</b> at "
                                     "<a href=\"file:///etc\">/etc</a> “here”.");
    model().status().alert(outside);
    window().flush();
    const auto& message = window().alert()->messageLabel();
    EXPECT_EQ(message.text().toStdString(), outside);
    EXPECT_EQ(message.textFormat(), Qt::PlainText);
    EXPECT_FALSE(message.openExternalLinks());
    EXPECT_FALSE(message.textInteractionFlags() & Qt::LinksAccessibleByMouse);

    window().alert()->button("OK")->click();
    ShellWorld::settle();
    EXPECT_EQ(model().status().lastError(), std::nullopt);
}

TEST_F(Shell, TheTrayRestoresASetupAndShowsTheRestoreWhileItRuns) {
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    const auto work = model().library().saveSetup("Work").value();
    fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};
    model().refresh(OnboardingPreview::keep);
    ShellWorld::settle();
    EXPECT_FALSE(window().isVisible());

    auto* row = trayAction("Work");
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isEnabled());
    EXPECT_FALSE(row->icon().isNull()) << "the current setup carries the checkmark";
    row->trigger();

    EXPECT_TRUE(window().isVisible()) << "the window shows";
    EXPECT_EQ(fixture.broughtToFront, 0) << "without taking the focus";
    ASSERT_TRUE(model().status().isBusy());
    ShellWorld::settle();
    EXPECT_NE(trayAction("Applying “Work”…"), nullptr);
    EXPECT_NE(trayAction("Stop restore"), nullptr);
    EXPECT_EQ(trayAction("Work"), nullptr) << "the setup section hides while a restore runs";
    EXPECT_EQ(fixture.tray->icon().toolTip(), "Wynfold: Applying Work");

    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));
    ShellWorld::settle();
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_NE(trayAction("Work"), nullptr);
    EXPECT_EQ(fixture.tray->icon().toolTip(), "Wynfold");
    EXPECT_EQ(model().library().currentSetupID(), work.id);
    EXPECT_TRUE(window().mainView().footer().plan().showsResultLinks);
}

TEST_F(Shell, TheTrayRefusesARestoreOfASetupThatIsGoneAsHomeDoes) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Work"));
    ShellWorld::settle();
    auto* row = trayAction("Work");
    ASSERT_NE(row, nullptr);

    // The setup is deleted, and the click comes before the menu has shown the change.
    ASSERT_TRUE(model().library().persistSetups(model().library().setups().removing(0)));
    row->trigger();

    EXPECT_FALSE(model().status().isBusy());
    EXPECT_EQ(model().status().lastError(),
              "This setup is unavailable. Reload your saved setups before restoring.");
}

TEST_F(Shell, TheTrayCutsALongNameToAReadableWidthAndShowsItWholeInATooltip) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    std::string name = "Morning planning";
    while (name.size() < 100)
        name += " with every reference open";
    ASSERT_TRUE(model().library().saveSetup(name));
    ShellWorld::settle();
    auto& menu = fixture.tray->menu();
    EXPECT_TRUE(menu.toolTipsVisible());
    const auto whole = QString::fromStdString(name);
    const QAction* row = nullptr;
    const QAction* update = nullptr;
    for (const auto* action : menu.actions()) {
        if (action->toolTip() == whole)
            row = action;
        if (action->toolTip() == "Update “" + whole + "”…")
            update = action;
    }
    ASSERT_NE(row, nullptr);
    ASSERT_NE(update, nullptr);
    EXPECT_TRUE(row->text().endsWith("…"));
    EXPECT_LE(QFontMetrics(menu.font()).horizontalAdvance(row->text()), readableNameWidth);
    EXPECT_TRUE(update->text().startsWith("Update “"));
    EXPECT_TRUE(update->text().endsWith("…”…")) << "only the name is cut";
    EXPECT_LT(menu.sizeHint().width(), 2 * readableNameWidth);
}

TEST_F(Shell, TheTrayMenuIsAsTallAsItsRowsAreCounted) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Work"));
    ASSERT_TRUE(model().library().saveSetup("Home"));
    ShellWorld::settle();
    // The rows are chosen so that a menu of this height holds them in one column.
    EXPECT_EQ(fixture.tray->menu().sizeHint().height(), trayMenuHeight(fixture.tray->rows()));
}

TEST_F(Shell, TheTrayHoldsTheCommandsOfTheMenuBarWithoutTheirShortcuts) {
    fixture.start();
    ShellWorld::settle();
    std::vector<QAction*> menuBarItems;
    for (auto* entry : window().menuBar()->actions())
        if (entry->menu())
            for (auto* item : entry->menu()->actions())
                menuBarItems.push_back(item);
    auto* feedback = trayAction("Send feedback…");
    EXPECT_EQ(feedback, command(Command::sendFeedback));
    EXPECT_NE(std::ranges::find(menuBarItems, feedback), menuBarItems.end()) << "one action";
    for (auto* row : fixture.tray->menu().actions())
        EXPECT_TRUE(row->shortcut().isEmpty()) << row->text().toStdString();

    // Settings… keeps its shortcut in the menu bar; the tray's row follows it and runs it.
    auto* settings = trayAction("Settings…");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(command(Command::settings)->shortcut(), QKeySequence("Ctrl+,"));
    model().guide().openWindowAccessHelp();
    ShellWorld::settle();
    EXPECT_FALSE(command(Command::settings)->isEnabled());
    EXPECT_FALSE(settings->isEnabled());
    model().guide().closeWindowAccessHelp();
    ShellWorld::settle();
    EXPECT_TRUE(settings->isEnabled());
    settings->trigger();
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::settings);
    EXPECT_EQ(fixture.broughtToFront, 1);
}

// The icon stands on the panel, which takes the desktop's colour scheme: an app set light on a
// dark panel, or dark on a light one, draws it as the panel needs, not as its windows are.
TEST(TrayIcon, ReadsOnThePanelWhateverTheAppsOwnAppearance) {
    const struct {
        ColorScheme desktop;
        WynfoldAppearance app;
    } examples[] = {{ColorScheme::light, WynfoldAppearance::light},
                    {ColorScheme::light, WynfoldAppearance::dark},
                    {ColorScheme::dark, WynfoldAppearance::light},
                    {ColorScheme::dark, WynfoldAppearance::dark}};
    for (const auto& example : examples) {
        SCOPED_TRACE(std::string(example.desktop == ColorScheme::dark ? "dark" : "light") +
                     " panel, app " + std::string(rawValue(example.app)));
        ShellWorld fixture;
        fixture.desktopScheme = example.desktop;
        fixture.start();
        fixture.appearance->setAppearance(example.app);
        ShellWorld::settle();
        ASSERT_EQ(schemeOf(QApplication::palette()),
                  example.app == WynfoldAppearance::dark ? ColorScheme::dark : ColorScheme::light);

        const auto panel = WynfoldTheme::of(example.desktop).background;
        QImage onPanel(24, 24, QImage::Format_RGB32);
        onPanel.fill(panel);
        QPainter(&onPanel).drawPixmap(0, 0, fixture.tray->icon().icon().pixmap(24));
        EXPECT_GE(contrastMeasure::drawnContrast(onPanel, panel, onPanel.rect()),
                  contrastMeasure::control);
        // The next tests start from the light palette.
        fixture.appearance->setAppearance(WynfoldAppearance::light);
    }
}

TEST_F(Shell, TheReviewFollowsTheRequestAndEscapeStopsTheRestore) {
    fixture.start();
    showWindow();
    RestoreReviewRequest request;
    request.setup.name = "Work";
    model().restoreState().openReview(std::make_shared<RestoreReviewSession>(request));
    window().flush();
    auto* sheet = dynamic_cast<RestoreReviewDialog*>(window().openSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->plan().title, "Restore Work");
    // It follows an appearance change while it is open, as the window does.
    fixture.appearance->setAppearance(WynfoldAppearance::dark);
    ShellWorld::settle();
    EXPECT_EQ(schemeOf(sheet->palette()), ColorScheme::dark);
    fixture.appearance->setAppearance(WynfoldAppearance::light);
    ShellWorld::settle();
    EXPECT_EQ(schemeOf(sheet->palette()), ColorScheme::light);

    RestoreReviewRequest newer;
    newer.setup.name = "Home";
    const auto shown = std::make_shared<RestoreReviewSession>(newer);
    model().restoreState().openReview(shown);
    window().flush();
    sheet->flush();
    EXPECT_EQ(window().openSheet(), sheet) << "a new request replaces the content";
    EXPECT_EQ(sheet->plan().title, "Restore Home");

    sheet->reject(); // Escape
    EXPECT_FALSE(model().restoreState().restoreReview());
    ASSERT_TRUE(shown->outcome());
    EXPECT_EQ(shown->outcome()->kind, RestoreReviewOutcome::Kind::cancelled);
    window().flush();
    ShellWorld::settle();
    EXPECT_EQ(window().openSheet(), nullptr);
}

TEST_F(Shell, WindowAccessIsReadEveryTwoSecondsWhileTheWindowOrItsSheetIsActiveAndShown) {
    // A window manager that goes away while a restore waits in its review is noticed: the
    // review's sheet belongs to the window's scene.
    fixture.start();
    showWindow();
    ASSERT_TRUE(activate(window()));
    RestoreReviewRequest request;
    request.setup.name = "Work";
    model().restoreState().openReview(std::make_shared<RestoreReviewSession>(request));
    window().flush();
    ShellWorld::settle();
    auto* sheet = window().openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(activate(*sheet));
    auto& clock = fixture.world.clock;

    fixture.world.desktop.setTrusted(false);
    clock.advance(platform::seconds(1.9));
    EXPECT_TRUE(model().picture().hasAccessibility())
        << "two seconds after the window became active";
    clock.advance(platform::seconds(0.2));
    EXPECT_FALSE(model().picture().hasAccessibility());
    EXPECT_FALSE(model().restoreState().restoreReview())
        << "the review closes with the lost access";
    ShellWorld::settle();

    // With another app in front nothing is read; back in the window, it is read at once.
    QWidget otherApp;
    otherApp.show();
    ASSERT_TRUE(activate(otherApp));
    fixture.world.desktop.setTrusted(true);
    clock.advance(platform::seconds(10));
    EXPECT_FALSE(model().picture().hasAccessibility());
    ASSERT_TRUE(activate(window()));
    EXPECT_TRUE(model().picture().hasAccessibility());

    // Minimised, the window may stay the app's active one, yet nobody works in it: nothing is
    // read until it shows again, and then at once.
    window().setWindowState(Qt::WindowMinimized);
    fixture.world.desktop.setTrusted(false);
    clock.advance(platform::seconds(10));
    EXPECT_TRUE(model().picture().hasAccessibility());
    window().showWindow(ShellActions::Activation::bringToFront);
    ASSERT_TRUE(activate(window()));
    EXPECT_FALSE(model().picture().hasAccessibility());
}

TEST_F(Shell, TheAppComingToTheFrontRefreshesUnlessBusy) {
    fixture.start();
    showWindow();
    const auto listed = [&](std::uint32_t id) {
        return std::ranges::find(model().picture().windows(), id, &AppWindow::id) !=
               model().picture().windows().end();
    };

    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(listed(notes));

    model().status().beginWork();
    const auto plan = fixture.open(ModelWorld::editorID, "Plan", 1);
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_FALSE(listed(plan)) << "a running restore or move keeps its picture";
    model().status().endWork();
}

TEST_F(Shell, ALongStatusKeepsToTwoWholeLines) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    showWindow();
    std::string name;
    while (name.size() < 263)
        name += "Quarterly planning ";
    ASSERT_TRUE(model().library().saveSetup(name));
    window().flush();
    ShellWorld::settle();

    auto& status = window().mainView().footer().status();
    ASSERT_TRUE(status.isVisible());
    const int lineSpacing = QFontMetrics(status.font()).lineSpacing();
    EXPECT_EQ(status.heightForWidth(status.width()), 2 * lineSpacing) << "at most two lines";
    EXPECT_GE(status.height(), status.heightForWidth(status.width())) << "neither line is cut";
}

} // namespace
} // namespace wynfold::ui
