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
#include "WynfoldUI/Kit/ScrollingMenu.h"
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
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;
using testing::ShellWorld;

// Runs the shell's window, commands and tray against the app model and reads the result back from
// both sides. A test prepares the ShellWorld, calls start(), mostly shows the window, then changes
// the model or sends input. Widgets may lag behind the model, so flush() or settle() stands
// between a change and the check that needs it. Googletest builds a new Shell for each test, but
// the application's palette is shared by the whole process. Tests that look at focus also need the
// window to be active, which showing it doesn't promise.
struct Shell : ::testing::Test {
    ShellWorld fixture;

    // This and window() dereference pointers held by the fixture, so the tests call
    // fixture.start() before they use either.
    WynfoldModel& model() { return *fixture.model; }
    MainWindow& window() { return *fixture.window; }

    // The window shows without being asked to the front. The flush comes first, so that settle()
    // then runs over widgets that already match the model. A test that needs keyboard focus calls
    // activate() afterwards.
    void showWindow() {
        window().showWindow(ShellActions::Activation::showOnly);
        window().flush();
        ShellWorld::settle();
    }

    // Makes `widget`'s window the active one, as a click into it does.
    static bool activate(QWidget& widget) {
        // Activation is only a request to the window system, so the wait below decides the result.
        // It returns false when the patience runs out, and callers assert it.
        widget.activateWindow();
        return QTest::qWaitForWindowActive(&widget, int(testing::patience.count()));
    }

    QAction* command(Command command) { return fixture.commands->action(command); }

    ScrollingMenu& trayMenu() { return fixture.tray->menu(); }
    // The tray menu's row showing `title`, when it has one.
    std::optional<int> trayRow(const QString& title) {
        // Matches the exact text shown and takes the first hit, so a name cut to fit is not found
        // this way. The result is a position: it stops fitting once rows are added or removed
        // above it.
        for (int index = 0; index < trayMenu().rowCount(); ++index)
            if (trayMenu().row(index).item.text == title)
                return index;
        // No match is a result too: tests use it to check that a row is absent.
        return std::nullopt;
    }
};

TEST_F(Shell, TheAppearanceSwitchRestylesTheOpenWindowAtOnce) {
    (void)fixture.defaults.set("appearance", "Dark"); // not one of the three: reads as system
    // The unusable value is stored before the start, so the checks below show what the app makes
    // of it when it comes up.
    fixture.start();
    showWindow();
    auto* settings = window().mainView().pageWidget(Page::settings);
    auto* picker = settings->findChild<AppearancePicker*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(fixture.appearance->appearance(), WynfoldAppearance::system);
    EXPECT_EQ(picker->picker().currentIndex(), 0);
    EXPECT_EQ(picker->picker().label(1), "Light");
    // Under the system setting the window takes the desktop's scheme, which is light in this test.
    EXPECT_EQ(schemeOf(window().palette()), ColorScheme::light);

    // Index 2 is the dark choice, after system at 0 and light at 1. The test emits the signal
    // itself, so the outcome does not depend on whether the setter announces the change.
    picker->picker().setCurrentIndex(2);
    Q_EMIT picker->picker().currentIndexChanged(2);
    ShellWorld::settle();

    // The checks follow the choice outwards: the stored text, the resolved scheme, the
    // application's palette, the window's palette, and last a colour the sidebar paints with. The
    // first to fail shows where the change stopped.
    EXPECT_EQ(fixture.defaults.text("appearance"), "dark");
    EXPECT_EQ(fixture.appearance->scheme(), ColorScheme::dark);
    EXPECT_EQ(schemeOf(QApplication::palette()), ColorScheme::dark);
    EXPECT_EQ(schemeOf(window().palette()), ColorScheme::dark);
    EXPECT_EQ(window().mainView().sidebar().palette().color(QPalette::Window),
              WynfoldTheme::of(ColorScheme::dark).background);
    // Going back to system tests the other direction and also leaves the shared application
    // palette light.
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

    // Rows are taken by position: 2 opens the Windows page and 4 is Settings.
    auto rows = window().mainView().sidebar().rows();
    QTest::mouseClick(rows[2], Qt::LeftButton);
    window().flush();
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::windows);
    EXPECT_EQ(window().mainView().currentPage(), Page::windows);

    // Nothing has been moved and no move is running, so undo and cancel have nothing to act on,
    // while a refresh is possible at once.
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
    // The section is still the one chosen by the earlier click, so an unchanged value means the
    // click on Settings had no effect.
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::windows)
        << "Settings stays closed under a sheet";
    // Here the change runs from the widget to the model: rejecting the sheet must also clear the
    // model's flag for the help.
    sheet->reject();
    ShellWorld::settle();
    EXPECT_FALSE(model().guide().showPermissionHelp());

    // The section is Windows at this point, so finding Home afterwards shows that closing reset
    // it.
    window().close();
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::home)
        << "a closed window opens on Home next time";
}

TEST_F(Shell, TabWalksTheWindowInReadingOrderPastVisibleControlsOnly) {
    fixture.start();
    showWindow();
    auto& view = window().mainView();
    const auto stops = focusStops(window());
    // A part may be a stop itself or only contain some, so both count. With no match the result
    // equals the number of stops, which is why the assertions below compare it with the size.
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
        // Turns a reverse position into a forward index. With 10 stops and the last match at index
        // 6, the reverse search halts 3 steps in, the distance to rend() is 7, and 7 - 1 gives 6.
        // No match gives -1.
        return stops.rend() - found - 1;
    };
    const auto& page = *view.pageWidget(view.currentPage());
    ASSERT_LT(first(page), std::ssize(stops)) << "the page has controls";
    ASSERT_LT(first(view.footer()), std::ssize(stops)) << "the footer has a button";
    // Equality with the index just before the refresh button is stricter than an order check: no
    // other stop may lie between the sidebar and the header.
    EXPECT_EQ(last(view.sidebar()), first(*view.header().refresh()) - 1)
        << "the sidebar, its Settings row last, then the header";
    EXPECT_LT(first(*view.header().refresh()), first(page));
    EXPECT_LT(last(page), first(view.footer())) << "the page before the footer";
    for (const auto* stop : stops) {
        EXPECT_TRUE(stop->isVisible() && stop->isEnabled() && !stop->size().isEmpty());
        EXPECT_EQ(qobject_cast<const QScrollArea*>(stop), nullptr) << "a scroll area shows nothing";
    }
}

TEST_F(Shell, OnALargeWindowTheMainColumnTakesTheWholeWidthBesideTheSidebar) {
    fixture.start();
    // The size is set before the window shows, so the first layout already has the large width to
    // fill.
    window().resize(2400, 900);
    showWindow();
    auto& view = window().mainView();
    // Puts the parts into the main view's coordinates, since they have different parents and their
    // own positions could not be compared.
    const auto box = [&view](const QWidget& part) {
        return QRect(part.mapTo(&view, QPoint(0, 0)), part.size());
    };
    constexpr int margin = 28;
    // QRect::right() is the last pixel inside, not the one after it. For a sidebar 200 wide at x 0
    // it is 199, the divider takes 200, and the column begins at 201, which is 199 + 2.
    const int besideSidebar = box(view.sidebar()).right() + 2; // past the divider
    for (const auto section : allAppSections) {
        // Each section is selected through the model, and the page is looked up again after the
        // layout has settled, because a different widget is current each time.
        model().navigation().setSelectedSection(section);
        window().flush();
        ShellWorld::settle();
        const auto page = box(*view.pageWidget(view.currentPage()));
        EXPECT_EQ(page.left(), besideSidebar + margin);
        // The last pixel of the view is at width - 1. In a view 2400 wide that is 2399, so a
        // margin of 28 puts the page's right edge at 2371.
        EXPECT_EQ(view.width() - 1 - page.right(), margin) << "up to the window's trailing edge";
        EXPECT_EQ(box(view.header()).left(), page.left());
        EXPECT_EQ(box(view.header()).width(), page.width()) << "the refresh button over the page";
        EXPECT_EQ(box(view.footer()).width(), page.width());
    }
}

TEST_F(Shell, TheFocusRingShowsOnlyAfterTheKeyboardMovedTheFocus) {
    fixture.start();
    showWindow();
    // Qt reports a focus widget only in the active window, so the checks below would fail without
    // this.
    ASSERT_TRUE(activate(window()));
    const auto rows = window().mainView().sidebar().rows();
    const auto ringed = [this] { return fixture.focusRings->ringedControl(); };

    // The focus does move here, but with the mouse as its reason, so the ring has to depend on
    // more than which control is focused.
    rows[0]->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(ringed(), nullptr) << "a click shows no ring";
    // A real key event moves the focus along the tab order, and the ring must appear on the
    // control it arrives at, not on the one that got the key.
    QTest::keyClick(rows[0], Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), rows[1]);
    EXPECT_EQ(ringed(), rows[1]);

    // Press and release are sent apart, with no key in between, to stand for a pointer taking over
    // from the keyboard.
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
    // A ring must be there first. Otherwise its absence on the menu bar below would prove nothing.
    ASSERT_NE(ringed(), nullptr);
    window().menuBar()->setFocus(Qt::MenuBarFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), window().menuBar());
    EXPECT_EQ(ringed(), nullptr) << "no ring around the whole menu bar";
}

TEST_F(Shell, TheFocusRingStandsInTheAccentAGapOutsideItsControl) {
    fixture.start();
    showWindow();
    ASSERT_TRUE(activate(window()));
    // The accent is read for the scheme the window has now, so the expected colour follows the
    // palette in use.
    const auto theme = WynfoldTheme::of(window().palette());
    // A filled button, and a link, whose ring must keep clear of its letters.
    std::vector<Button*> controls;
    // A plain button is accepted only when exactly one control is already held, so the filled
    // button has to come first and further links are turned down. A second filled button with this
    // title would make three and fail the size check.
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
        // Qt sets this attribute on a window when a key moves its focus. Setting it by hand,
        // together with the Tab reason, makes a focus set from code count as a keyboard move.
        window().setAttribute(Qt::WA_KeyboardFocusChange);
        control->setFocus(Qt::TabFocusReason);
        ShellWorld::settle();
        ASSERT_EQ(fixture.focusRings->ringedControl(), control);

        // The whole window is grabbed because the ring lies outside the control and would be
        // missing from a picture of the control alone.
        const auto image = window().grab().toImage();
        // The control's box is in window coordinates, and these are used directly as pixel
        // positions in the image. That holds as long as one widget unit is one image pixel.
        const QRect box(control->mapTo(&window(), QPoint(0, 0)), control->size());
        const int y = box.center().y();
        const auto at = [&](int x) { return image.pixelColor(x, y); };
        // Left of the control: the ring, then the gap (a link's wider) in the colour it stands
        // on, up to the control's edge, where a link's letters begin.
        const int reach = focusRingReach(*control).width();
        const int ringEnd = box.left() - reach + static_cast<int>(focusRing::width);
        // Sampled two pixels left of the ring, on the surface around it, so the gap is compared
        // with what the control really stands on and not with a fixed theme colour.
        const auto ground = at(box.left() - reach - 2);
        for (int x = box.left() - reach; x < ringEnd; ++x)
            EXPECT_EQ(at(x), theme.accent) << title << ": the ring at " << x - box.left();
        for (int x = ringEnd; x < box.left(); ++x)
            EXPECT_EQ(at(x), ground) << title << ": the gap at " << x - box.left();
        // The loop over the gap would pass if the gap were empty, so its least width is checked
        // separately.
        EXPECT_GE(box.left() - ringEnd, static_cast<int>(focusRing::gap));
    }
}

TEST_F(Shell, TheFocusStaysWhereTheUserIs) {
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Work"));
    // The window leaves its desktop after the setup was saved, which gives the restore something
    // to do. The refresh below lets the model see the move.
    fixture.world.desktop.window(notes)->spaces = {fixture.world.desktopID(0, 2)};
    model().refresh(OnboardingPreview::keep);
    showWindow();
    ASSERT_TRUE(activate(window()));
    auto& view = window().mainView();
    auto& card = static_cast<WynfoldHomeView*>(view.pageWidget(Page::home))->activeSetup();
    // The focus is cleared first because setFocus() does nothing on a control that already has it,
    // and the ring needs a real focus change made with a keyboard reason.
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
    // Both preconditions matter: the restore must be running and the pressed button disabled, as
    // that is what forces the focus off it.
    ASSERT_TRUE(model().status().isBusy());
    ASSERT_FALSE(restore->isEnabled());
    // Qt moves the focus away from a control that becomes disabled. The control it lands on may
    // vary, so the test asks only that it is inside the card and carries the ring.
    auto* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(card.isAncestorOf(focus)) << focus->metaObject()->className();
    EXPECT_EQ(fixture.focusRings->ringedControl(), focus);
    // The simulated clock is run on until the restore ends, with 120 of its seconds as the limit,
    // so that the next step starts from an idle model.
    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));
    ShellWorld::settle();

    // A control that opens another page leaves the focus on that page's first control.
    auto* viewSetup = card.findChild<Button*>();
    // Buttons are told apart by their title here, and the match replaces the button the search
    // began with.
    for (auto* button : card.findChildren<Button*>())
        if (button->title() == "View setup")
            viewSetup = button;
    withKeyboard(*viewSetup);
    QTest::keyClick(viewSetup, Qt::Key_Space);
    ShellWorld::settle();
    ASSERT_EQ(view.currentPage(), Page::setups);
    // The stops are read after the page has opened, since only visible controls count. The first
    // of them is the one that should hold the focus.
    const auto stops = focusStops(*view.pageWidget(Page::setups));
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(QApplication::focusWidget(), stops.front());

    // From the guide to the pages, the focus lands on the page, not on the sidebar.
    model().guide().showSetupGuide();
    ShellWorld::settle();
    // The guide takes the place of the pages as the window's content, so leaving it changes the
    // whole content and not just a page.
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
    // The page changes here as it did with the card's button, but the focus must not follow it:
    // someone walking the sidebar with the keyboard would lose their place.
    ASSERT_EQ(view.currentPage(), Page::windows);
    EXPECT_EQ(QApplication::focusWidget(), windowsRow);
}

TEST_F(Shell, TheMenusFollowALinuxAppsHabits) {
    fixture.start();
    // Each menu's titles in order, with its shortcut where it has one; "—" is a separator.
    std::vector<std::pair<std::string, std::vector<std::string>>> menus;
    for (const auto* entry : window().menuBar()->actions()) {
        const auto* menu = entry->menu();
        // An entry of the menu bar that opens no menu has no items to list.
        if (!menu)
            continue;
        std::vector<std::string> items;
        for (const auto* action : menu->actions()) {
            // Hidden actions are left out, so the list holds what a user would see in the menu.
            if (!action->isVisible())
                continue;
            auto item = action->isSeparator() ? QStringLiteral("—") : action->text();
            // toString() uses Qt's portable form by default, which does not depend on the
            // language, so Settings reads "Settings… [Ctrl+,]" on any system.
            if (!action->shortcut().isEmpty())
                item += " [" + action->shortcut().toString() + "]";
            items.push_back(item.toStdString());
        }
        menus.emplace_back(menu->title().toStdString(), items);
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"&File", {"New setup… [Ctrl+N]", "—", "Close window [Ctrl+W]", "Quit [Ctrl+Q]"}},
        {"&Edit", {"Settings… [Ctrl+,]"}},
        {"&Setup",
         {"Setup guide", "Window access…", "—", "Refresh windows [Ctrl+R]",
          "Undo last move [Ctrl+Z]", "Cancel move [Esc]"}},
        // No update feed in this build: no "Check for updates…" that could never act.
        {"&Help", {"Send feedback…", "—", "About Wynfold"}},
    };
    // Titles, order, separators and shortcuts are compared in one go, so any item added, renamed
    // or moved has to be entered above as well.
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
    // Equal minimum and maximum sizes are what fix the size of a Qt window.
    EXPECT_EQ(about->minimumSize(), about->maximumSize()) << "it cannot be stretched";
    std::vector<std::string> texts;
    for (const auto* label : about->findChildren<PlainLabel*>())
        texts.push_back(label->text().toStdString());
    EXPECT_NE(std::ranges::find(texts, versionLine(model().build())), texts.end());
    EXPECT_EQ(qobject_cast<AboutDialog*>(about)->findChild<Button*>("websiteLink"), nullptr)
        << "a build that names no web site links to none";
    // The command runs again while the dialog is open, and the same pointer afterwards shows that
    // the open dialog was reused.
    command(Command::about)->trigger();
    ShellWorld::settle();
    EXPECT_EQ(window().about(), about) << "one at a time";

    // The running build names no web site, so the linked form is tested with content made by hand
    // from a version, a build number and an address.
    const BuildInfo build{.shortVersion = "1.4", .buildNumber = "212"};
    const auto withSite = aboutContent(build, "https://example.org");
    EXPECT_EQ(withSite.version, versionLine(build)) << "the version and the build, as Settings";
    EXPECT_EQ(withSite.website, "https://example.org");
    // The dialog lives on the stack although the window is its parent. It is destroyed when the
    // test body ends, before the fixture, and so takes itself off the window's children before the
    // window could delete it.
    AboutDialog linked(&window(), withSite);
    ASSERT_NE(linked.findChild<Button*>("websiteLink"), nullptr);
    EXPECT_EQ(linked.findChild<Button*>("websiteLink")->title(), "https://example.org");
}

TEST_F(Shell, TheGuideShowsUntilItIsSkipped) {
    // The other tests start with the main view as the content. This one asks for the guide to be
    // kept, so it is what the window opens with.
    fixture.start(ShellWorld::Guide::kept);
    showWindow();
    EXPECT_EQ(window().content(), &window().guide());
    // The command is off while the guide is in the way and comes back once it is skipped, without
    // another start.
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
    // The alert is raised through the model, and the window has to pick the message up from there
    // when it flushes.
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
    // The second message arrives while the first alert is still open. The alert is then asked for
    // again, not kept from before, so this works whether the window reuses it or makes a new one.
    model().status().alert(outside);
    window().flush();
    const auto& message = window().alert()->messageLabel();
    // The text must come back unchanged, tags, ampersand and quotes included. The format and link
    // checks below make sure that Qt doesn't interpret it either.
    EXPECT_EQ(message.text().toStdString(), outside);
    EXPECT_EQ(message.textFormat(), Qt::PlainText);
    EXPECT_FALSE(message.openExternalLinks());
    EXPECT_FALSE(message.textInteractionFlags() & Qt::LinksAccessibleByMouse);

    // Dismissing works back into the model: the stored error has to go, not only the dialog.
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
    // The window has not been shown yet, so what follows also proves that the tray works without
    // it.
    EXPECT_FALSE(window().isVisible());

    const auto row = trayRow("Work");
    ASSERT_TRUE(row);
    EXPECT_TRUE(trayMenu().row(*row).enabled);
    EXPECT_FALSE(trayMenu().row(*row).item.icon.isNull())
        << "the current setup carries the checkmark";
    trayMenu().choose(*row);

    // Nothing settles between the choice and these checks, so the window must be visible and the
    // work begun by the time choose() returns.
    EXPECT_TRUE(window().isVisible()) << "the window shows";
    EXPECT_EQ(fixture.broughtToFront, 0) << "without taking the focus";
    ASSERT_TRUE(model().status().isBusy());
    ShellWorld::settle();
    EXPECT_TRUE(trayRow("Applying “Work”…"));
    EXPECT_TRUE(trayRow("Stop restore"));
    EXPECT_FALSE(trayRow("Work")) << "the setup section hides while a restore runs";
    EXPECT_EQ(fixture.tray->icon().toolTip(), "Wynfold: Applying Work");

    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));
    ShellWorld::settle();
    // The window was moved to the second desktop after saving, so finding it on the first shows
    // that the restore really moved it back.
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_TRUE(trayRow("Work"));
    EXPECT_EQ(fixture.tray->icon().toolTip(), "Wynfold");
    EXPECT_EQ(model().library().currentSetupID(), work.id);
    EXPECT_TRUE(window().mainView().footer().plan().showsResultLinks);
}

TEST_F(Shell, TheTrayRefusesARestoreOfASetupThatIsGoneAsHomeDoes) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Work"));
    ShellWorld::settle();
    // The row is looked up while the setup still exists. Its position is used again after the
    // deletion, before the menu has caught up.
    const auto row = trayRow("Work");
    ASSERT_TRUE(row);

    // The setup is deleted, and the click comes before the menu has shown the change.
    ASSERT_TRUE(model().library().persistSetups(model().library().setups().removing(0)));
    // No settle() comes before this, so the menu still offers the deleted setup. The restore must
    // be refused from the model's present setups, not granted from what the row showed.
    trayMenu().choose(*row);

    EXPECT_FALSE(model().status().isBusy());
    EXPECT_EQ(model().status().lastError(),
              "This setup is unavailable. Reload your saved setups before restoring.");
}

TEST_F(Shell, TheTrayCutsALongNameToAReadableWidthAndShowsItWholeInATooltip) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    std::string name = "Morning planning";
    // The name starts at 16 characters and each round adds 26, so it passes 94 and stops at 120,
    // far more than a menu row should show.
    while (name.size() < 100)
        name += " with every reference open";
    ASSERT_TRUE(model().library().saveSetup(name));
    ShellWorld::settle();
    const auto whole = QString::fromStdString(name);
    std::optional<ScrollingMenu::Row> row;
    std::optional<ScrollingMenu::Row> update;
    // Both rows are found by their tooltips, which hold the whole name, because the text they show
    // is cut.
    for (int index = 0; index < trayMenu().rowCount(); ++index) {
        const auto shown = trayMenu().row(index);
        if (shown.item.toolTip == whole)
            row = shown;
        if (shown.item.toolTip == "Update “" + whole + "”…")
            update = shown;
    }
    ASSERT_TRUE(row);
    ASSERT_TRUE(update);
    // Measured in the font Qt uses for menus. Another font would give another width for the same
    // text.
    const QFontMetrics metrics(QApplication::font("QMenu"));
    EXPECT_TRUE(row->item.text.endsWith("…"));
    EXPECT_LE(metrics.horizontalAdvance(row->item.text), readableNameWidth);
    EXPECT_TRUE(update->item.text.startsWith("Update “"));
    // The first ellipsis belongs to the cut name, inside the quotes. The second is the row's own
    // ending and must survive the cut.
    EXPECT_TRUE(update->item.text.endsWith("…”…")) << "only the name is cut";
    EXPECT_LT(trayMenu().sizeHint().width(), 2 * readableNameWidth);
}

// `count` setups saved as "Setup 1", "Setup 2", …, the last the current one.
void saveNumberedSetups(WynfoldModel& model, int count) {
    // Needs at least one saved setup, because the first one is the pattern for the others.
    // Starting from a lone "Setup 1", a count of 1000 adds 999: index 1 becomes "Setup 2" and
    // index 999 becomes "Setup 1000".
    auto setups = model.library().setups();
    const auto saved = setups.front();
    for (int index = 1; index < count; ++index) {
        auto another = saved;
        // A copy would keep the pattern's id, and setups are found by id, so each one needs its
        // own.
        another.id = UUID::random();
        another.name = "Setup " + std::to_string(index + 1);
        // The result is assigned back because appending() hands over the longer collection as its
        // return value.
        setups = setups.appending(std::move(another));
    }
    // A failed ASSERT returns from this helper only. The calling test goes on, and its later
    // checks see too few setups.
    ASSERT_TRUE(model.library().persistSetups(setups));
}

TEST_F(Shell, TheTrayMenuListsEverySetupInOneColumnThatScrollsBesideThePanel) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Setup 1"));
    saveNumberedSetups(model(), 1000);
    ShellWorld::settle();

    auto& menu = trayMenu();
    fixture.tray->open();
    ASSERT_TRUE(menu.isVisible()) << "a thousand setups open the menu";
    const auto* screen = menu.screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_LE(menu.height(), screen->availableGeometry().height()) << "one column, on the screen";
    EXPECT_TRUE(screen->availableGeometry().contains(menu.geometry()));
    int setupRows = 0;
    // Rows are counted by how their text begins, so the total is right only while no other row of
    // this menu starts with "Setup ".
    for (int index = 0; index < menu.rowCount(); ++index)
        setupRows += menu.row(index).item.text.startsWith("Setup ") ? 1 : 0;
    EXPECT_EQ(setupRows, 1000) << "a row for every setup";
    EXPECT_FALSE(trayRow("All setups…"));
    const auto last = trayRow("Setup 1000");
    ASSERT_TRUE(last);
    // rowRect() is empty for a row that is scrolled out of view, which makes it the test for
    // visibility here and below.
    EXPECT_TRUE(menu.rowRect(*last).isEmpty()) << "below the fold";

    // The keyboard reaches the last setup, and the menu scrolls to show it.
    QTest::keyClick(&menu, Qt::Key_Down);
    ASSERT_EQ(menu.highlighted(), trayRow("Open Wynfold"));
    // Pages down until the highlight is on the last setup or past it. While nothing is highlighted
    // the position counts as 0, so the paging goes on.
    while (menu.highlighted() != last && menu.highlighted().value_or(0) < *last)
        QTest::keyClick(&menu, Qt::Key_PageDown);
    // A page step can overshoot into the rows below the setups, so single steps up bring the
    // highlight back to the wanted row.
    while (menu.highlighted() != last)
        QTest::keyClick(&menu, Qt::Key_Up);
    EXPECT_FALSE(menu.rowRect(*last).isEmpty()) << "scrolled into view";
    QTest::keyClick(&menu, Qt::Key_Return);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(model().status().isBusy()) << "it restores “Setup 1000”";
    // The name in the progress proves that the key chose the highlighted row and not one shifted
    // by the scrolling.
    EXPECT_EQ(model().restoreState().restoreProgress()->name, "Setup 1000");
    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));

    // The submenu holds an item for every setup too.
    ShellWorld::settle();
    int updateItems = 0;
    for (int index = 0; index < fixture.tray->updateMenu().rowCount(); ++index)
        updateItems += fixture.tray->updateMenu().row(index).item.text.startsWith("Setup ") ? 1 : 0;
    EXPECT_EQ(updateItems, 1000);
}

TEST_F(Shell, AnOpenTrayMenuWhoseRowsChangeStaysBesideThePanelOnTheScreen) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Setup 1"));
    saveNumberedSetups(model(), 12);
    ShellWorld::settle();
    auto& menu = trayMenu();
    fixture.tray->open();
    ASSERT_TRUE(menu.isVisible());
    const auto area = menu.screen()->availableGeometry();
    // Kept as the reference for both size and place: the menu must first become lower than this
    // and at the end match it exactly.
    const auto opened = menu.geometry();

    // A restore starts while it is open: its block replaces the setups, and the menu shrinks.
    model().restorer().restoreStoredSetup(model().library().setups()[0].id);
    ShellWorld::settle();
    ASSERT_TRUE(trayRow("Stop restore"));
    // The rows of twelve setups give way to the few of a running restore, so a menu that kept its
    // old height would have empty space.
    EXPECT_LT(menu.height(), opened.height());
    EXPECT_TRUE(area.contains(menu.geometry()));
    // It ends: the setups come back, and the whole menu stays on the screen, Quit included.
    fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                 platform::seconds(120));
    ShellWorld::settle();
    ASSERT_TRUE(menu.isVisible());
    ASSERT_TRUE(trayRow("Setup 12"));
    EXPECT_EQ(menu.geometry(), opened) << "back where it opened";
    const auto quit = trayRow("Quit Wynfold");
    ASSERT_TRUE(quit);
    EXPECT_FALSE(menu.rowRect(*quit).isEmpty());
    // The menu is still open here, and an open popup takes the input of the whole application, so
    // it is closed before the test ends.
    menu.closeAll();
}

TEST_F(Shell, TheTrayHoldsTheCommandsOfTheMenuBarWithoutTheirShortcuts) {
    fixture.start();
    ShellWorld::settle();
    std::vector<QAction*> menuBarItems;
    for (auto* entry : window().menuBar()->actions())
        if (entry->menu())
            for (auto* item : entry->menu()->actions())
                menuBarItems.push_back(item);
    // Qt menus take the text after a tab character as the shortcut column, so a tab in a row's
    // text would mean that a shortcut is shown.
    for (int index = 0; index < trayMenu().rowCount(); ++index)
        EXPECT_FALSE(trayMenu().row(index).item.text.contains(u'\t'))
            << trayMenu().row(index).item.text.toStdString();

    // Send feedback… is the menu bar's own action; Settings… keeps its shortcut in the menu
    // bar, and the tray's row follows it and runs it.
    const auto feedback = trayRow("Send feedback…");
    ASSERT_TRUE(feedback);
    trayMenu().choose(*feedback);
    EXPECT_TRUE(model().feedback().showsFeedback());
    const auto settings = trayRow("Settings…");
    ASSERT_TRUE(settings);
    EXPECT_EQ(command(Command::settings)->shortcut(), QKeySequence("Ctrl+,"));
    // Opening the help is a way to get the Settings command disabled: the tray's row must then
    // follow the command both ways, off and on again.
    model().guide().openWindowAccessHelp();
    ShellWorld::settle();
    EXPECT_FALSE(command(Command::settings)->isEnabled());
    // The position found above is used again, which holds because the row is only switched off and
    // on and stays in its place.
    EXPECT_FALSE(trayMenu().row(*settings).enabled);
    model().guide().closeWindowAccessHelp();
    ShellWorld::settle();
    EXPECT_TRUE(trayMenu().row(*settings).enabled);
    // The count is compared with its value just before the choice, since the earlier steps may
    // have brought the window forward too.
    const auto before = fixture.broughtToFront;
    trayMenu().choose(*settings);
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::settings);
    EXPECT_EQ(fixture.broughtToFront, before + 1);
}

// The icon stands on the panel, which takes the desktop's colour scheme: an app set light on a
// dark panel, or dark on a light one, draws it as the panel needs, not as its windows are.
TEST(TrayIcon, ReadsOnThePanelWhateverTheAppsOwnAppearance) {
    // All four pairs of desktop and app scheme are tried. The two mixed ones matter most, because
    // an icon drawn for the app's scheme would fade into the panel there.
    const struct {
        ColorScheme desktop;
        WynfoldAppearance app;
    } examples[] = {{ColorScheme::light, WynfoldAppearance::light},
                    {ColorScheme::light, WynfoldAppearance::dark},
                    {ColorScheme::dark, WynfoldAppearance::light},
                    {ColorScheme::dark, WynfoldAppearance::dark}};
    for (const auto& example : examples) {
        // A failure inside the loop then names its pair, for example "dark panel, app light".
        SCOPED_TRACE(std::string(example.desktop == ColorScheme::dark ? "dark" : "light") +
                     " panel, app " + std::string(rawValue(example.app)));
        ShellWorld fixture;
        // The desktop's scheme is set before the start, so the app comes up on that desktop and
        // does not see it change.
        fixture.desktopScheme = example.desktop;
        fixture.start();
        fixture.appearance->setAppearance(example.app);
        ShellWorld::settle();
        // Makes sure that the palette follows the app and not the desktop. Without this the mixed
        // pairs could pass while testing nothing different.
        ASSERT_EQ(schemeOf(QApplication::palette()),
                  example.app == WynfoldAppearance::dark ? ColorScheme::dark : ColorScheme::light);

        const auto panel = WynfoldTheme::of(example.desktop).background;
        QImage onPanel(24, 24, QImage::Format_RGB32);
        // The panel's colour is painted first, so that the icon's transparent and half-transparent
        // pixels blend with it as they would on a real panel.
        onPanel.fill(panel);
        // The painter is a temporary that ends with this statement, so the drawing is finished
        // before the image is measured.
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
    // The review is opened straight on the model with no restore behind it. A name is all that the
    // sheet's title needs.
    model().restoreState().openReview(std::make_shared<RestoreReviewSession>(request));
    window().flush();
    auto* sheet = dynamic_cast<RestoreReviewDialog*>(window().openSheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->plan().title, "Restore Work");
    // It follows an appearance change while it is open, as the window does.
    fixture.appearance->setAppearance(WynfoldAppearance::dark);
    ShellWorld::settle();
    EXPECT_EQ(schemeOf(sheet->palette()), ColorScheme::dark);
    // The palette is shared by the application, so switching back tests the other direction and
    // also leaves it light.
    fixture.appearance->setAppearance(WynfoldAppearance::light);
    ShellWorld::settle();
    EXPECT_EQ(schemeOf(sheet->palette()), ColorScheme::light);

    RestoreReviewRequest newer;
    newer.setup.name = "Home";
    // The test keeps its own share of the session, so that the outcome can be read after the model
    // has let go of it.
    const auto shown = std::make_shared<RestoreReviewSession>(newer);
    model().restoreState().openReview(shown);
    // The window is flushed first, as it is the one that follows the model's request, and then the
    // sheet, so that its content is up to date before the title is read.
    window().flush();
    sheet->flush();
    EXPECT_EQ(window().openSheet(), sheet) << "a new request replaces the content";
    EXPECT_EQ(sheet->plan().title, "Restore Home");

    sheet->reject(); // Escape
    // Checked before any flush: the model drops the review and the session gets its outcome within
    // the rejection itself. Only the closing of the sheet has to wait for the window.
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
    // The sheet is now the active window in place of the main one, so the reading that follows
    // shows that the sheet keeps the timer going.
    ASSERT_TRUE(activate(*sheet));
    auto& clock = fixture.world.clock;

    fixture.world.desktop.setTrusted(false);
    // The simulated clock stops just short of the two seconds, at 1.9, and the next 0.2 carries it
    // to 2.1. Together the two checks place the reading between those moments.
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
    // A second top-level window of the same process plays the other app: what matters is that
    // neither the main window nor its sheet is active.
    otherApp.show();
    ASSERT_TRUE(activate(otherApp));
    fixture.world.desktop.setTrusted(true);
    // Ten seconds would hold several readings at one every two seconds, so an unchanged value
    // means that the reading has stopped.
    clock.advance(platform::seconds(10));
    EXPECT_FALSE(model().picture().hasAccessibility());
    ASSERT_TRUE(activate(window()));
    // The clock has not moved since the window became active, so this value comes from a reading
    // made on activation and not from the timer.
    EXPECT_TRUE(model().picture().hasAccessibility());

    // Minimised, the window may stay the app's active one, yet nobody works in it: nothing is
    // read until it shows again, and then at once.
    window().setWindowState(Qt::WindowMinimized);
    fixture.world.desktop.setTrusted(false);
    clock.advance(platform::seconds(10));
    // Access has already been taken away, so the old value still standing here shows that a
    // minimised window reads nothing.
    EXPECT_TRUE(model().picture().hasAccessibility());
    window().showWindow(ShellActions::Activation::bringToFront);
    ASSERT_TRUE(activate(window()));
    EXPECT_FALSE(model().picture().hasAccessibility());
}

TEST_F(Shell, TheAppComingToTheFrontRefreshesUnlessBusy) {
    fixture.start();
    showWindow();
    // Looks a window up by its id in the model's present picture, not on the desktop. A window
    // that is open but not yet read counts as unlisted.
    const auto listed = [&](std::uint32_t id) {
        return std::ranges::find(model().picture().windows(), id, &AppWindow::id) !=
               model().picture().windows().end();
    };

    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    // The signal is emitted by hand, so the test needs no real change of application. The check
    // follows without a settle, so the refresh has to happen inside the emission.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(listed(notes));

    // Marks the model busy without starting a real restore, which is enough to hold the refresh
    // back. It is paired with endWork() at the end.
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
    // Each round adds 19 characters, so the name goes from 247 to 266 and stops there after 14
    // rounds, too long for the status to show in full.
    while (name.size() < 263)
        name += "Quarterly planning ";
    ASSERT_TRUE(model().library().saveSetup(name));
    window().flush();
    ShellWorld::settle();

    auto& status = window().mainView().footer().status();
    ASSERT_TRUE(status.isVisible());
    const int lineSpacing = QFontMetrics(status.font()).lineSpacing();
    // The expected height is worked out from the label's own font, so it holds for whichever font
    // is in use. Two line spacings exactly means that the long text is cut at the second line.
    EXPECT_EQ(status.heightForWidth(status.width()), 2 * lineSpacing) << "at most two lines";
    // The height it asks for is not enough by itself: the layout must also grant it, or the second
    // line would be clipped.
    EXPECT_GE(status.height(), status.heightForWidth(status.width())) << "neither line is cut";
}

} // namespace
} // namespace wynfold::ui
