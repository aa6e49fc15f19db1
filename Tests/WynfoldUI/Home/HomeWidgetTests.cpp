// The Home page on the app model over a simulated desktop, offscreen: the screens as the
// overview has them, a restore started from the active-setup card followed through its progress,
// its stop button and its result, a switcher tile that restores its setup in one click, and the
// animated mark on the virtual clock.
#include "Support/NamedChild.h"
#include "Support/ShellWorld.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Binding/ModelSync.h"
#include "WynfoldUI/Home/ActiveSetupCard.h"
#include "WynfoldUI/Home/HomeDesktopTile.h"
#include "WynfoldUI/Home/HomeMarkGeometry.h"
#include "WynfoldUI/Home/HomeScreenCard.h"
#include "WynfoldUI/Home/HomeSetupShortcut.h"
#include "WynfoldUI/Home/HomeVantrelMark.h"
#include "WynfoldUI/Home/ScreenOverview.h"
#include "WynfoldUI/Home/SetupSwitcher.h"
#include "WynfoldUI/Home/WynfoldHomeView.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ElidedLabel.h"
#include "WynfoldUI/Kit/HomeAppIcon.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Parts/RestoreResultBanner.h"
#include "WynfoldUI/Parts/RestoreResultLinks.h"
#include "WynfoldUI/Shell/MainView.h"

#include <QAccessible>
#include <QApplication>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <numbers>

namespace wynfold::ui {
namespace {

// The colour of a label's text as it shows: its darkest pixel.
QColor darkestInk(QWidget& label) {
    // Renders the widget itself, so the colour found is the one painted after palette and enabled
    // state have had their say, not the one that was asked for.
    const auto image = label.grab().toImage();
    // Starting from white, a label that paints nothing darker gives white back. The method needs
    // dark text on a light ground: the smoothed edges of the letters are then lighter than their
    // core, and the core's colour wins.
    QColor darkest(Qt::white);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < qGray(darkest.rgb()))
                darkest = image.pixelColor(x, y);
    return darkest;
}

using testing::ModelWorld;
using testing::ShellWorld;

// Puts the page into a simulated desktop with a virtual clock. Tests open their windows first,
// then start the fixture, save setups, and call showHome last. After that, a change in the model
// is looked for in the widgets only once update() has run.
struct Home : ::testing::Test {
    ShellWorld fixture;

    WynfoldModel& model() { return *fixture.model; }

    // The cast is unchecked and relies on the page at Page::home being this view. The window has
    // to exist, so it is called after the fixture has started.
    WynfoldHomeView& home() {
        return *static_cast<WynfoldHomeView*>(fixture.window->mainView().pageWidget(Page::home));
    }

    // Flushes the window before the page is used, then brings the page itself up to date, so that
    // a test finds widgets that already match the model.
    void showHome() {
        fixture.window->showWindow(ShellActions::Activation::showOnly);
        fixture.window->flush();
        // Keeps the animated mark still in these tests; its motion is tested by itself further
        // down, on a clock of its own.
        home().setReduceMotion(true);
        update();
    }

    // Lets pending events settle first and then flushes the page's binding, so that what the
    // events changed in the model is in the widgets before a test reads them.
    void update() {
        ShellWorld::settle();
        home().binding().flush();
    }

    // A restore makes progress only as virtual time passes. This runs the clock until the model is
    // no longer busy, with 120 virtual seconds as the limit so that a stuck restore cannot hang
    // the test, and then brings the widgets up to date.
    void runRestore() {
        fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                     platform::seconds(120));
        update();
    }

    // Moves a window to the screen's second Desktop, so that a restore has work to do.
    void moveAway(std::uint32_t window) {
        // Changes the simulated window directly, behind the model's back; the refresh after it
        // lets the model see the new place.
        fixture.world.desktop.window(window)->spaces = {fixture.world.desktopID(0, 2)};
        model().refresh(OnboardingPreview::keep);
    }
};

// Works out the expected scroll range from the sections themselves, at a low and a high window, so
// a stretch of empty space below the last section would be noticed.
TEST_F(Home, ThePageScrollsNoFurtherThanItsContentAndPadding) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    ASSERT_TRUE(model().library().saveSetup("Work"));
    // A second setup gives the switcher a tile to show, since the active setup is not listed
    // there.
    ASSERT_TRUE(model().library().saveSetup("Desk"));
    showHome();
    const auto* banner = testing::namedChild<RestoreResultBanner>(home(), "resultBanner");
    for (const int height : {700, 1600}) {
        fixture.window->resize(1120, height);
        update();
        auto& scroll = home().scrollArea();
        // Collects the lowest bottom edge of the sections, in the coordinates of the scrolled
        // content.
        int bottom = 0;
        // Sections that are not visible are skipped, such as a banner with no result to show: a
        // hidden widget may still hold an old geometry, which would falsify the bottom edge.
        for (const QWidget* section : std::initializer_list<const QWidget*>{
                 &home().activeSetup(), banner, &home().screens(), &home().switcher()})
            if (section->isVisible())
                bottom = std::max(
                    bottom, section->mapTo(scroll.widget(), QPoint(0, section->height())).y());
        // The range is the content plus 8 of padding minus what the viewport shows, and never
        // below 0. With a bottom at 900 and a viewport 650 high it would be 258.
        EXPECT_EQ(scroll.verticalScrollBar()->maximum(),
                  std::max(0, bottom + 8 - scroll.viewport()->height()))
            << "window " << height << " high";
    }
}

TEST_F(Home, EachScreenShowsItsDesktopsAndAppsAsTheOverviewHasThem) {
    fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.open(ModelWorld::editorID, "Plan", 1);
    // The window's id is kept because the test closes this window later, to empty the second
    // Desktop.
    const auto shell = fixture.open(ModelWorld::terminalID, "Shell", 2);
    fixture.start();
    showHome();

    ASSERT_EQ(model().picture().homeScreens().size(), 1u);
    const auto& cards = home().screens().cards();
    ASSERT_EQ(cards.size(), 1u);
    const auto& card = *cards.front();
    // The card must hold the very value the model's overview has, so the counts checked next are
    // drawn from the same data.
    EXPECT_EQ(card.screen(), model().picture().homeScreens().front());
    EXPECT_EQ(card.counts().text(), "2 Desktops · 3 windows");
    EXPECT_TRUE(card.neck().isHidden()) << "a built-in screen stands on a laptop base";
    EXPECT_EQ(card.foot().width(), 150);
    EXPECT_EQ(home().screens().plan().count, "1 connected");

    ASSERT_EQ(card.tiles().size(), 2u);
    auto& first = *card.tiles()[0];
    // Two windows of the Editor on this Desktop count as one app, and so there is one icon.
    EXPECT_EQ(first.accessibleName(), "Desktop 1, current Desktop, 1 app, 2 windows");
    ASSERT_EQ(first.shownIcons().size(), 1u);
    EXPECT_EQ(first.shownIcons()[0]->bundleID(), ModelWorld::editorID);
    EXPECT_EQ(card.tiles()[1]->plan().counts, "1 app · 1 window");

    QTest::mouseClick(&first, Qt::LeftButton);
    ASSERT_TRUE(first.showsApps());
    // Looks through all children by accessible name, since the rows have no name of their own to
    // ask for. The pointers are good only while the popover lives, so they are not used after it
    // is closed.
    const auto rows = first.popover()->findChildren<QWidget*>();
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const QWidget* row) {
        return row->accessibleName() == "Editor, 2 windows";
    }));
    first.popover()->close();
    // Closing is followed by pending events, so they are settled before the tile is asked whether
    // it still shows its apps.
    ShellWorld::settle();
    EXPECT_FALSE(first.showsApps());

    // The Terminal window closes: its Desktop is left without apps and cannot be opened.
    fixture.world.desktop.closeWindow(shell);
    // The simulated desktop has changed by itself; this refresh takes the change into the model,
    // and update() carries it on to the tiles.
    model().library().refreshSetupChanges();
    update();
    // The tiles are asked for again through the card, while the card itself must be the same
    // object as before the update: the test holds on to its reference.
    EXPECT_EQ(card.tiles()[1]->plan().counts, "No open windows");
    EXPECT_FALSE(card.tiles()[1]->isEnabled());
    // It still says so in its text role's colour: it cannot be opened, but it is read. Labels
    // inside a button take its text colour unless told otherwise.
    const auto secondary = WynfoldTheme::of(card.palette()).secondary;
    // Both tiles are checked, the enabled one with "1 app · 2 windows" and the disabled one with
    // "No open windows". Both texts end in "windows", which is how the label is picked out.
    for (auto* tile : card.tiles()) {
        for (auto* label : tile->findChildren<PlainLabel*>()) {
            if (label->text().endsWith("windows")) {
                EXPECT_EQ(darkestInk(*label), secondary) << label->text().toStdString();
            }
        }
    }
}

// Follows one setup through two restores: the first is stopped, which must still leave a result,
// and the second runs to its end and feeds the banner and its links.
TEST_F(Home, ARestoreFromTheCardShowsItsProgressItsStopAndItsResult) {
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    const auto work = model().library().saveSetup("Work").value();
    // Without this the window would already be where the setup has it, and the final check of its
    // Desktop would prove nothing.
    moveAway(notes);
    showHome();
    auto& card = home().activeSetup();
    auto* restore = testing::namedChild<Button>(card, "restoreButton");
    auto* banner = testing::namedChild<RestoreResultBanner>(home(), "resultBanner");
    EXPECT_EQ(card.plan().title, "Work");
    ASSERT_TRUE(restore->isEnabled());

    // The setup changes after the card was drawn: the restore takes it as it is stored now.
    ASSERT_TRUE(model().library().renameSetup(work.id, "Work renamed"));
    restore->click();
    // The restore has begun as soon as the click returns. The clock has not moved yet, so the test
    // can look at the state in between.
    ASSERT_TRUE(model().status().isBusy());
    EXPECT_EQ(model().restoreState().restoreProgress()->name, "Work renamed");
    // The model is ahead of the widgets until now; the card shows the progress only after this.
    update();
    ASSERT_TRUE(card.plan().progress);
    EXPECT_EQ(card.plan().status->text, "Restoring windows…");
    EXPECT_FALSE(restore->isEnabled());
    // isVisible also needs every parent to be shown, so this holds only with the page on screen,
    // while isHidden below asks about the banner's own state.
    EXPECT_TRUE(card.stopButton().isVisible());
    EXPECT_TRUE(banner->isHidden());

    // The click asks for the stop; the restore comes to its end when the clock runs on.
    card.stopButton().click();
    runRestore();
    EXPECT_FALSE(card.plan().progress);
    ASSERT_TRUE(model().restoreState().restoreResult());
    // A stopped restore is recorded as a result too, marked as cancelled, and the setup can be
    // restored again right after.
    EXPECT_TRUE(model().restoreState().restoreResult()->cancelled);

    restore->click();
    runRestore();
    // The window was on the second Desktop and has to be back on the first, where it was when the
    // setup was saved.
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    ASSERT_TRUE(banner->isVisible());
    EXPECT_EQ(banner->result(), model().restoreState().restoreResult());
    ASSERT_FALSE(banner->links().links().empty());
    // The link is found by its category and not by its place in the row, then cast to a button for
    // its text and click. The null check after it covers both a missing link and one of another
    // type.
    auto* restored =
        qobject_cast<QAbstractButton*>(banner->links().link(RestoreResultCategory::restored));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->text(), "1 restored");
    // The link leads to the Activity section and hands its own category along, so that the details
    // open on the restored windows.
    restored->click();
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::activity);
    EXPECT_EQ(model().navigation().restoreDetails()->category, RestoreResultCategory::restored);

    // The link has left Home, so the test goes back there before it dismisses the result and looks
    // at the banner.
    model().navigation().setSelectedSection(AppSection::home);
    update();
    model().restoreState().dismissResult();
    update();
    EXPECT_TRUE(banner->isHidden());
}

// Two setups of the same window in different places: "First" has it on Desktop 1, "Second" on
// Desktop 2. One click on the tile must both move the window and change which setup is current.
TEST_F(Home, ASwitcherTileRestoresItsSetupInOneClick) {
    const auto notes = fixture.open(ModelWorld::editorID, "Notes", 1);
    fixture.start();
    const auto first = model().library().saveSetup("First").value();
    moveAway(notes);
    // Saving makes the new setup the current one, so "First" becomes the one the switcher offers.
    const auto second = model().library().saveSetup("Second").value();
    ASSERT_EQ(model().library().currentSetupID(), second.id);
    showHome();

    auto& switcher = home().switcher();
    ASSERT_EQ(switcher.shortcuts().size(), 1u);
    auto& tile = *switcher.shortcuts().front();
    EXPECT_EQ(tile.plan().name, "First");
    EXPECT_EQ(tile.plan().details, "1 window · 1 screen");
    auto* restore = testing::namedChild<Button>(tile, "restoreButton");
    EXPECT_EQ(restore->accessibleName(), "Restore First");
    EXPECT_LE(switcher.tiles().width(), 360) << "a single tile stays narrow";

    // No choice or confirmation lies between: the click alone starts the restore, and running the
    // clock completes it.
    restore->click();
    runRestore();
    EXPECT_EQ(model().library().currentSetupID(), first.id);
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces,
              std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    // The tiles are asked for afresh, because the two setups have changed places and the earlier
    // reference need not stand for what the switcher shows now.
    ASSERT_EQ(switcher.shortcuts().size(), 1u);
    EXPECT_EQ(switcher.shortcuts().front()->plan().name, "Second")
        << "the setup that was current before joins the others";
}

TEST(HomeShortcut, ANameTooLongForOneLineShowsOnTwo) {
    // Restoring is not part of this test, so the callback does nothing.
    HomeSetupShortcut tile([](const UUID&) {});
    tile.present({.name = "Deep work with a terminal and every reference open",
                  .details = "5 windows · 2 screens"});
    for (const int width : {300, 404, 520}) {
        // The tile gets exactly the height it asks for at this width, as a layout would give it.
        // If it reckoned with a single line, the name below would be cut off.
        tile.resize(width, tile.heightForWidth(width));
        tile.show();
        // Lets the layout hand out the sizes before the label is measured.
        QApplication::processEvents();
        const auto& name = *tile.findChild<ElidedLabel*>();
        // The label's real height is held against what it needs at its real width, so the check
        // stays true whatever font is in use.
        EXPECT_GE(name.height(), name.heightForWidth(name.width()))
            << "every line of the name has room at " << width;
    }
}

// A screen card 632 wide lays its tiles out in 600 (16 of padding each side): fewer Desktops than
// its three columns share that whole width, more start a second row.
TEST(HomeScreenCardGrid, FewerDesktopsThanColumnsShareTheCardsWholeWidth) {
    struct Case {
        std::size_t desktops;
        std::size_t firstRow; // tiles side by side
        int tileWidth;        // of the first tile
    };
    // With gaps of 10 between the tiles, two share (600 - 10) / 2 = 295 and three share (600 - 20)
    // / 3 = 193, rounded down. A fourth Desktop keeps the width of 193 and goes to the second row.
    const Case cases[] = {{1, 1, 600}, {2, 2, 295}, {3, 3, 193}, {4, 3, 193}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.desktops);
        HomeScreen screen{.id = "screen", .name = "Studio Display"};
        for (std::size_t index = 0; index < test.desktops; ++index)
            screen.desktops.push_back(
                {.id = index + 1, .index = static_cast<std::int64_t>(index + 1)});
        HomeScreenCard card;
        card.present(screen);
        // The height follows from the width, since the number of rows depends on it.
        card.resize(632, card.heightForWidth(632));
        card.show();
        QApplication::processEvents();
        const auto& tiles = card.tiles();
        EXPECT_EQ(tiles.front()->width(), test.tileWidth);
        // Tiles with the same y as the first one stand in its row, so counting them gives the
        // columns actually in use.
        const auto sideBySide = std::ranges::count_if(
            tiles, [&](const HomeDesktopTile* tile) { return tile->y() == tiles.front()->y(); });
        EXPECT_EQ(static_cast<std::size_t>(sideBySide), test.firstRow);
    }
}

// With nothing saved, both the card and the switcher offer to create a setup. The button only puts
// a request for the editor into the model, so that request is what the test looks at.
TEST_F(Home, WithoutSetupsTheCardAndTheSwitcherInviteToSaveOne) {
    fixture.start();
    showHome();
    auto& card = home().activeSetup();
    EXPECT_EQ(card.plan().title, "Save a setup");
    EXPECT_TRUE(card.findChild<Button*>("saveButton")->isVisible());
    EXPECT_TRUE(home().switcher().invitation().isVisible());
    auto* newSetup = testing::namedChild<Button>(home().switcher(), "newSetupButton");
    newSetup->click();
    ASSERT_TRUE(model().library().setupEditor());
    EXPECT_EQ(model().library().setupEditor()->mode, SetupEditorRequest::Mode::create);
    EXPECT_EQ(model().navigation().selectedSection(), AppSection::home)
        << "the editor opens over Home";
}

TEST_F(Home, ScreenReadersFindTheTwoSectionTitlesAsHeadings) {
    fixture.start();
    showHome();
    std::vector<QString> headings;
    // Goes through every widget of the page and not just the titles, so a heading that should not
    // be one would be found as well.
    for (auto* widget : home().findChildren<QWidget*>()) {
        auto* accessible = QAccessible::queryAccessibleInterface(widget);
        // The interface can be null for a widget, so it is checked before its role is read; hidden
        // widgets are left out because nobody meets them on the page.
        if (widget->isVisible() && accessible && accessible->role() == QAccessible::Heading)
            headings.push_back(accessible->text(QAccessible::Name));
    }
    EXPECT_EQ(headings, (std::vector<QString>{"Screens", "Switch setup"}));
}

// Shows the mark at Home's size in a window of its own and makes that window the active one.
void showActive(HomeVantrelMark& mark) {
    // The same size as the geometry in the tests below, so that their positions and pixels agree
    // with the widget's.
    mark.resize(160, 138);
    mark.show();
    // The mark moves only in an active window. Offscreen there is no user to activate one, so the
    // test does it.
    QApplication::setActiveWindow(&mark);
}

// Time is virtual here, so each angle follows from the seconds advanced: 40 for a full turn. The
// test takes away one condition after the other and checks that both the motion and its timer
// stop.
TEST(HomeMark, MovesOnTheClockOnlyWhileShownActiveAndAllowedTo) {
    platform::VirtualClock clock(Date{0});
    HomeVantrelMark mark(clock);
    showActive(mark);
    ASSERT_TRUE(mark.isActiveWindow());
    EXPECT_TRUE(mark.isMoving());
    EXPECT_NEAR(mark.angle(), 0, 1e-9);
    clock.advance(platform::seconds(10));
    // Drawn at its last step, at most a step of a sixth of a second before.
    EXPECT_NEAR(mark.angle(), std::numbers::pi / 2, 2 * std::numbers::pi * 0.17 / 40)
        << "a quarter of 40 seconds";
    // Kept as the angle last drawn, which lags a little behind the clock; while hidden it must not
    // change by even a fraction.
    const double drawn = mark.angle();

    mark.hide();
    EXPECT_FALSE(mark.isMoving());
    EXPECT_FALSE(clock.hasPendingTimers()) << "no timer while hidden";
    clock.advance(platform::seconds(10));
    EXPECT_DOUBLE_EQ(mark.angle(), drawn) << "the drawing stays as it was";
    mark.show();
    QApplication::setActiveWindow(&mark);
    // Twenty seconds have passed in all, ten of them hidden, which is half a turn. The tight
    // tolerance shows that the angle is taken from the time on showing, and neither continued from
    // the old one nor left to the next step.
    EXPECT_NEAR(mark.angle(), std::numbers::pi, 1e-9) << "back where the time says";

    mark.setReduceMotion(true);
    EXPECT_FALSE(mark.isMoving());
    // The fixed resting angle, whatever the clock says.
    EXPECT_NEAR(mark.angle(), 0.6, 1e-9);
    mark.setReduceMotion(false);
    EXPECT_TRUE(mark.isMoving());
}

// Records the regions a widget is asked to paint.
struct PaintedRegions : QObject {
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        // Returning false passes the event on, so the widget still paints as usual while it is
        // watched.
        return false;
    }
};

TEST(HomeMark, AStepRepaintsOnlyWhereTheDotWasAndIs) {
    platform::VirtualClock clock(Date{0});
    HomeVantrelMark mark(clock);
    showActive(mark);
    // The first paint covers the whole mark. It has to be over before the filter is installed, or
    // it would be recorded as part of the step.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&mark));
    QApplication::processEvents();
    PaintedRegions painted;
    mark.installEventFilter(&painted);

    const double before = mark.angle();
    // Advances by exactly the wait the mark chooses for this angle, so one step falls due.
    clock.advance(mark.stepAfter(before));
    QApplication::processEvents();
    ASSERT_FALSE(painted.regions.empty()) << "the step was painted";
    // The dot has to be erased at its old place and drawn at its new one, so both bounds together
    // are the area allowed.
    const QRect dot = mark.dotBounds(before).united(mark.dotBounds(mark.angle()));
    // Keeps the next check meaningful: if the bounds were as large as the mark, a full repaint
    // would pass it too.
    EXPECT_LE(dot.width() * dot.height(), 11 * 11);
    for (const auto& region : painted.regions)
        EXPECT_TRUE((region - dot).isEmpty())
            << "painted " << region.boundingRect().width() << " × "
            << region.boundingRect().height() << " of a 160 × 138 mark";
}

// The wait between steps follows from the dot's speed: at about 6.1 pixels a second one pixel
// takes some 165 ms, at about 11.1 some 90 ms. The limits of 85 and 170 ms enclose both.
TEST(HomeMark, StepsWhenTheDotHasMovedOnePixel) {
    platform::VirtualClock clock(Date{0});
    HomeVantrelMark mark(clock);
    showActive(mark);
    const HomeMarkGeometry geometry{.width = 160, .height = 138};
    // Round its slow ends and along its fast sides.
    for (const double seconds : {0.0, 10.0 - 0.07, 20.0 + 0.05, 31.0}) {
        SCOPED_TRACE(seconds);
        // The listed seconds are points in time and not waits, so the time already passed is taken
        // off. They have to rise, as each round also moves the clock on by one step.
        clock.advance(platform::seconds(seconds) - (clock.now() - platform::Instant{}));
        // Starts from the angle that is drawn and not from the clock's, because the two differ
        // between steps and the distance is measured from one drawing to the next.
        const auto before = geometry.point(mark.angle());
        const auto step = mark.stepAfter(mark.angle());
        EXPECT_GE(step, std::chrono::milliseconds(85)) << "about 11 steps a second at most";
        EXPECT_LE(step, std::chrono::milliseconds(170)) << "about 6 at least";

        clock.advance(step);
        const auto after = geometry.point(mark.angle());
        // The straight distance between the two drawings stands for the path along the ellipse;
        // over a single pixel the curve hardly matters, and 0.05 leaves room for it.
        EXPECT_NEAR(std::hypot(after.x - before.x, after.y - before.y), 1, 0.05);
    }
}

// The card's fill in the middle of the mark, as it shows.
QColor cardFill(HomeVantrelMark& mark) {
    // (80, 69) is the centre of a mark 160 by 138, well inside the card, which spans x 51–109 and
    // y 47–91 there.
    return mark.grab().toImage().pixelColor(80, 69);
}

TEST(HomeMark, ItsStillPartsFollowTheAppearance) {
    platform::VirtualClock clock(Date{0});
    HomeVantrelMark mark(clock);
    mark.setPalette(paletteFor(ColorScheme::light));
    showActive(mark);
    EXPECT_EQ(cardFill(mark), WynfoldTheme::of(ColorScheme::light).surface);

    // The palette changes while the mark is shown and the clock stands still, so no step can bring
    // the new colour. Anything kept from the light drawing has to be made anew by the change
    // itself.
    mark.setPalette(paletteFor(ColorScheme::dark));
    EXPECT_EQ(cardFill(mark), WynfoldTheme::of(ColorScheme::dark).surface);
}

// A gradient that depends on its width, as the card beneath the mark paints.
struct Beneath final : QWidget {
    // The colour at a fixed point depends on the widget's whole width, so a background kept from
    // another size gives itself away.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, Qt::red);
        gradient.setColorAt(1, Qt::blue);
        painter.fillRect(rect(), gradient);
    }
};

TEST(HomeMark, WhileMovingItShowsWhatLiesBeneathIt) {
    platform::VirtualClock clock(Date{0});
    Beneath window;
    window.resize(400, 200);
    // In a row of its own that paints nothing, as in the card.
    auto* row = new QWidget(&window);
    row->setGeometry(100, 0, 300, 200);
    auto* mark = new HomeVantrelMark(clock, row);
    // The mark's place is relative to its row, so in the window it begins at (200, 30). The corner
    // looked at, (203, 33), is therefore 3 pixels inside the mark each way.
    mark->setGeometry(100, 30, 160, 138);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(mark->isMoving());
    // A corner of the mark, outside its ellipse.
    const QPoint corner(203, 33);
    // Renders the window with everything in it, while the next helper renders a bare one of the
    // same size. Equal pixels mean that the mark has left its corner clear.
    const auto shown = [&] { return window.grab().toImage().pixelColor(corner); };
    const auto beneath = [&] {
        Beneath alone;
        alone.resize(window.size());
        return alone.grab().toImage().pixelColor(corner);
    };
    EXPECT_EQ(shown(), beneath());

    // At x 203 the gradient goes from 203 / 400, about half way, to 203 / 600, about a third, so
    // the right colour there changes clearly although the mark itself has neither moved nor
    // changed its size.
    window.resize(600, 200);
    // The row is in no layout, so it has to be resized by hand along with the window.
    row->resize(500, 200);
    QApplication::processEvents();
    // Takes a step as well, since a step repaints only round the dot and must not bring back the
    // old background elsewhere.
    clock.advance(mark->stepAfter(mark->angle()));
    EXPECT_EQ(shown(), beneath()) << "what holds the mark changed its size";
}

TEST(HomeMark, StandsStillWhileItsWindowIsMinimised) {
    platform::VirtualClock clock(Date{0});
    // Built before its page is placed in the window, as Home builds it.
    auto* mark = new HomeVantrelMark(clock);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    // Adding it to the layout makes the mark a child of the window, which then owns and deletes
    // it. The mark thus has to follow the state of a window it did not have when it was built.
    layout->addWidget(mark);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(mark->isMoving());

    // A minimised window may stay the app's active one and keeps its widgets visible.
    window.setWindowState(Qt::WindowMinimized);
    EXPECT_FALSE(mark->isMoving());
    EXPECT_FALSE(clock.hasPendingTimers()) << "nothing wakes the app while minimised";
    clock.advance(platform::seconds(10));
    // Angle 0 is where it was drawn before the window was minimised; the ten seconds leave no
    // trace in the drawing until the window is back.
    EXPECT_NEAR(mark->angle(), 0, 1e-9) << "the drawing stays as it was";

    window.setWindowState(Qt::WindowNoState);
    QApplication::setActiveWindow(&window);
    // Motion starts again by itself once the window is restored and active, without the mark being
    // hidden and shown.
    EXPECT_TRUE(mark->isMoving());
    EXPECT_NEAR(mark->angle(), std::numbers::pi / 2, 1e-9) << "back where the time says";
}

} // namespace
} // namespace wynfold::ui
