// The Windows and Activity pages in the main window over the app model on a simulated desktop:
// the list follows the search typed into its field, a click chooses a window, the panel sends it
// to the chosen Desktop or takes it back when cancelled, and the Activity page shows the moves
// and leads into a restore's details.
#include "Support/ShellWorld.h"
#include "TestSupport/TemporaryFolder.h"
#include "WynfoldUI/Activity/ActivityListModel.h"
#include "WynfoldUI/Activity/ActivityListView.h"
#include "WynfoldUI/Activity/ActivityPage.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/ControlColors.h"
#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/Symbols.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Parts/RestoreResultLinks.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Windows/DisplayCard.h"
#include "WynfoldUI/Windows/MovePanel.h"
#include "WynfoldUI/Windows/WindowList.h"
#include "WynfoldUI/Windows/WindowListDelegate.h"
#include "WynfoldUI/Windows/WindowListModel.h"
#include "WynfoldUI/Windows/WindowListView.h"
#include "WynfoldUI/Windows/WindowsPage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <set>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;
using testing::ShellWorld;
using testing::TemporaryFolder;
using testing::writeFile;

// "Built-in Display" with two Desktops and "External" with three; the Editor's "Notes" and
// "Plan" and a Terminal on the built-in screen's first Desktop.
struct WindowsPageTest : ::testing::Test {
    ShellWorld fixture;
    std::uint32_t notes = 0;
    // The frame "Notes" is opened with. A cancelled move has to bring back exactly this rectangle.
    const Rect home = Rect::make(50, 60, 800, 600);

    void SetUp() override {
        // Stands to the right of the built-in screen, whose Desktops come first in the lists. It
        // adds three Desktops to the two that ShellWorld sets up.
        fixture.world.screen("External", Rect::make(1440, 0, 1920, 1080), 3);
        notes = fixture.open(ModelWorld::editorID, "Notes", 1, home);
        // The Desktop move takes a moment, so that a test sees the move running.
        fixture.world.desktop.window(notes)->spaceMoveDelay = platform::seconds(0.5);
        fixture.open(ModelWorld::editorID, "Plan", 1);
        fixture.open(ModelWorld::terminalID, "Build log", 1);
        // The screens and windows are in place before the model starts. The main window exists
        // only from here on, so nothing above may use it.
        fixture.start();
        fixture.window->showWindow(ShellActions::Activation::showOnly);
        show(AppSection::windows);
    }

    WynfoldModel& model() { return *fixture.model; }
    MainView& view() { return fixture.window->mainView(); }
    // The cast is unchecked and relies on the main view handing out a WindowsPage for this page.
    WindowsPage& page() { return *static_cast<WindowsPage*>(view().pageWidget(Page::windows)); }
    ActivityPage& activity() {
        return *static_cast<ActivityPage*>(view().pageWidget(Page::activity));
    }

    // Changes the section in the model, as navigation does, and settles, so the page can be read
    // as soon as this returns.
    void show(AppSection section) {
        model().navigation().setSelectedSection(section);
        settle();
    }
    // Flushes the window's pending sync first and then processes Qt events for several rounds. It
    // does not run the world's clock, so a move in progress stays in progress.
    void settle() {
        fixture.window->flush();
        ShellWorld::settle();
    }
    // Runs the world's clock until the model is idle, for at most 30 seconds of its time, and then
    // lets the widgets catch up. The half-second Desktop move fits well within that.
    void runUntilIdle() {
        fixture.world.clock.runUntil([&] { return !model().status().isBusy(); },
                                     platform::seconds(30));
        settle();
    }

    std::vector<std::string> rowTitles() {
        std::vector<std::string> titles;
        for (const auto& row : page().list().model().windows())
            titles.push_back(row.title);
        return titles;
    }
    // The row of the window titled `title`; invalid when the list has none.
    QModelIndex row(const std::string& title) {
        // Takes the first window with this title and asks the model for its index by id, so titles
        // must be unique among the fixture's windows.
        for (const auto& row : page().list().model().windows())
            if (row.title == title)
                return page().list().model().indexOf(row.id);
        return {};
    }
    // Needs a valid index: the row number is used directly, and an invalid index has row -1.
    const WindowRowPlan& plan(const QModelIndex& row) {
        return page().list().model().window(row.row());
    }
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the view
    // around it. The row must be scrolled into view for its centre to be hit.
    void click(const QModelIndex& row) {
        auto& view = page().list().view();
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(row).center());
    }
};

TEST_F(WindowsPageTest, TheListShowsScreensAndAppsAndFollowsTheSearch) {
    // Two Desktops on the built-in screen and three on "External" make five.
    EXPECT_EQ(page().screensLine().text(), QStringLiteral("2 connected · 5 Desktops"));
    ASSERT_EQ(page().cards().size(), 2u);
    EXPECT_EQ(page().cards()[1]->plan().name, "External");
    EXPECT_EQ(page().cards()[1]->findChildren<QWidget*>("chip").size(), 3);
    const auto headers = page().list().model().headers();
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0].appName, "Editor");
    EXPECT_EQ(headers[0].windowCount, "2 windows");
    EXPECT_EQ(headers[1].windowCount, "1 window");
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Notes", "Plan", "Build log"}));
    // A persistent index follows its item when rows above it go away, and turns invalid when the
    // item is removed or the model is reset. Comparing it after the search shows that the list was
    // updated in place and not rebuilt.
    const QPersistentModelIndex kept = row("Build log");

    // Typed in capitals to match "Build log", so the search ignores case.
    QTest::keyClicks(page().list().findChild<QLineEdit*>("search"), "LOG");
    settle();
    EXPECT_EQ(model().navigation().search(), "LOG");
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"Build log"});
    EXPECT_EQ(row("Build log"), QModelIndex(kept)) << "the row stays the same item";
    EXPECT_FALSE(page().list().findChild<EmptyContentView*>("emptyState")->isVisible());
    // Nothing was clicked in this test: "Notes" was selected by the model itself, and hiding its
    // row must not change that.
    ASSERT_EQ(model().moveTest().selectedWindowID(), notes);
    EXPECT_EQ(page().panel().subtitle(), "Notes") << "the panel keeps the window the search hides";
    EXPECT_TRUE(page().panel().findChild<Button*>("move")->isEnabled());

    // The keys are added to what the field already holds, so the search is now "LOGzz" and matches
    // nothing.
    QTest::keyClicks(page().list().findChild<QLineEdit*>("search"), "zz");
    settle();
    EXPECT_TRUE(rowTitles().empty());
    EXPECT_TRUE(page().list().findChild<EmptyContentView*>("emptyState")->isVisible());
    EXPECT_TRUE(page().list().view().isVisible()) << "the empty state stands below the list";
    EXPECT_EQ(page().list().findChild<EmptyContentView*>("emptyState")->title(),
              "No matching windows");

    // The other direction: the search is cleared in the model and the field has to follow, after
    // the typing above went from the field to the model.
    model().navigation().setSearch("");
    settle();
    EXPECT_EQ(page().list().findChild<QLineEdit*>("search")->text(), "");
    EXPECT_EQ(rowTitles().size(), 3u);
}

TEST_F(WindowsPageTest, TheChosenWindowGoesToTheChosenDesktopAndShowsInTheActivityLog) {
    click(row("Notes"));
    settle();
    EXPECT_EQ(model().moveTest().selectedWindowID(), notes);
    EXPECT_TRUE(plan(row("Notes")).selected);
    auto& panel = page().panel();
    EXPECT_EQ(panel.title(), "Editor");
    EXPECT_EQ(panel.subtitle(), "Notes");
    auto& picker = *panel.findChild<QComboBox*>("destination");
    // One entry for no choice, two Desktops of the built-in screen and three of "External". The
    // last one is therefore at index 5.
    ASSERT_EQ(picker.count(), 6);
    EXPECT_EQ(picker.itemText(0), "Choose a Desktop") << "the first choice";
    EXPECT_EQ(picker.itemText(1), "Built-in Display · Desktop 1");
    EXPECT_EQ(picker.itemText(5), "External · Desktop 3");
    // The drop-down list is a view of its own, so its palette is checked separately from that of
    // the box.
    EXPECT_EQ(picker.view()->palette().color(QPalette::Base),
              ControlColors::of(WynfoldTheme::of(panel.palette())).menu)
        << "its list opens on the menus' face";
    ASSERT_TRUE(model().moveTest().destinationID());
    // "Notes" is on Desktop 1, which is entry 1, so the preselected destination is entry 2.
    EXPECT_EQ(picker.currentIndex(), 2) << "the first Desktop the window is not on";

    // activated is the signal a user's choice sends. Setting the index from code would not emit
    // it, and the panel would not hear of the choice.
    Q_EMIT picker.activated(0);
    settle();
    EXPECT_EQ(model().moveTest().destinationID(), std::nullopt) << "choosing it clears the choice";
    EXPECT_EQ(picker.currentIndex(), 0);
    EXPECT_FALSE(panel.findChild<Button*>("move")->isEnabled());

    Q_EMIT picker.activated(5);
    settle();
    // The screen counts from 0 and the Desktop from 1, so this is the third Desktop of "External",
    // the same one as entry 5 of the picker.
    const auto target = fixture.world.desktopID(1, 3);
    EXPECT_EQ(model().moveTest().destinationID(), target);
    EXPECT_EQ(picker.currentIndex(), 5);
    ASSERT_TRUE(panel.findChild<Button*>("move")->isEnabled());

    QTest::mouseClick(panel.findChild<Button*>("move"), Qt::LeftButton);
    settle();
    // The move's delay has not passed on the world's clock, so the running state can be examined
    // before runUntilIdle finishes it.
    EXPECT_TRUE(model().status().isBusy());
    EXPECT_TRUE(panel.findChild<Button*>("cancel")->isVisible());
    EXPECT_FALSE(panel.findChild<QComboBox*>("destination")->isEnabled());
    EXPECT_FALSE(row("Notes").flags().testFlag(Qt::ItemIsEnabled))
        << "rows are dimmed while the move runs";
    runUntilIdle();

    // The list holds the target alone, so the window has left its old Desktop and was not merely
    // added to the new one.
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces, std::vector<std::uint64_t>{target});
    EXPECT_FALSE(panel.findChild<Button*>("cancel")->isVisible());
    EXPECT_TRUE(panel.findChild<QWidget*>("alreadyHere")->isVisible())
        << "the destination stays where the window is";
    EXPECT_FALSE(panel.findChild<Button*>("move")->isEnabled());

    show(AppSection::activity);
    EXPECT_EQ(activity().metricValues(), (std::vector<std::string>{"1", "Ready", "Allowed"}));
    const auto& rows = activity().entries().rows();
    ASSERT_FALSE(rows.empty());
    // The log is ordered newest first, so the move just made is at the front.
    EXPECT_EQ(rows.front().title, "Editor → Desktop 3");
    EXPECT_EQ(rows.front().detail, "Verified External · Desktop 3.");
}

TEST_F(WindowsPageTest, TheSearchFieldKeepsItsEditingKeysAndUndoMoveWorksOutsideIt) {
    // Keyboard focus and window shortcuts depend on an active window, so it is activated before
    // any key is sent.
    fixture.window->activateWindow();
    click(row("Notes"));
    settle();
    // No destination is chosen here, so the window goes to the one the model preselected.
    QTest::mouseClick(page().panel().findChild<Button*>("move"), Qt::LeftButton);
    runUntilIdle();
    ASSERT_TRUE(model().moveTest().undoSnapshot()) << "a move that can be undone";
    // A copy taken after the move. If Ctrl+Z in the field reached the move, the window's Desktops
    // would no longer match it.
    const auto moved = fixture.world.desktop.window(notes)->spaces;

    auto* search = page().list().findChild<QLineEdit*>("search");
    search->setFocus();
    QTest::keyClicks(search, "plan");
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(search->selectedText(), "plan") << "Ctrl+A selects the typing";
    QTest::keyClick(search, Qt::Key_Z, Qt::ControlModifier);
    settle();
    EXPECT_EQ(search->text(), "") << "Ctrl+Z undoes the typing";
    EXPECT_TRUE(model().moveTest().undoSnapshot()) << "and leaves the move alone";
    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces, moved);

    auto& list = page().list().view();
    // With the focus out of the text field, the same keys are no longer taken as an edit of the
    // typing.
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    runUntilIdle();
    EXPECT_FALSE(model().moveTest().undoSnapshot()) << "outside the field Ctrl+Z undoes the move";
}

TEST_F(WindowsPageTest, TheActivityPageOpensAtItsNewestEntry) {
    for (int entry = 0; entry < 40; ++entry)
        model().status().add("Entry " + std::to_string(entry), "Detail.", true);
    show(AppSection::activity);
    auto& list = activity().list();
    auto* bar = list.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "more entries than the page shows";
    // Scrolled away from the top on purpose: otherwise the position of 0 expected later could
    // simply be where the list was left.
    bar->setValue(bar->maximum());

    show(AppSection::windows);
    model().status().add("Newest", "Detail.", true);
    show(AppSection::activity);

    EXPECT_EQ(bar->value(), 0);
    // The scroll value alone does not show what is drawn, so a point near the top left corner is
    // also looked up and must hit the first row.
    EXPECT_EQ(list.indexAt(QPoint(40, 10)).row(), 0);
    EXPECT_EQ(activity().entries().rows().front().title, "Newest");
}

TEST_F(WindowsPageTest, TheKeyboardGoesFromWindowToWindowAndSpaceChoosesOne) {
    auto& view = page().list().view();
    fixture.window->activateWindow();
    // The reason tells the view that the focus came by keyboard. The view is then expected to have
    // a current row before any arrow key is pressed.
    view.setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(view.currentIndex(), row("Notes")) << "past the first header";
    QTest::keyClick(&view, Qt::Key_Down);
    // Tab steps on to the next window instead of leaving the list. From "Notes", Down leads to
    // "Plan", Tab to "Build log" and Up back to "Plan", which Space then chooses.
    QTest::keyClick(&view, Qt::Key_Tab);
    EXPECT_EQ(view.currentIndex(), row("Build log")) << "past the Terminal's header";
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_Space);
    settle();
    EXPECT_EQ(model().moveTest().selectedWindowID(), plan(row("Plan")).id);
    EXPECT_EQ(view.currentIndex(), row("Plan")) << "the chosen row stays current";
}

// The list's own painter, noting which windows it drew and in what order.
class NotingDelegate final : public QAbstractItemDelegate {
public:
    // Borrows the painter without owning it, so the painter must outlive this object.
    explicit NotingDelegate(QAbstractItemDelegate& painter)
        : painter_(painter) {}

    // One entry for each time a window's row is painted, repeats included. A test that wants
    // distinct windows puts them into a set first.
    std::vector<std::uint32_t> painted;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // An index without a window id is still painted but not noted. The const_cast is needed
        // because paint is const in the Qt interface, while the notes have to grow.
        if (const auto id = index.data(WindowListModel::windowIDRole); id.isValid())
            const_cast<NotingDelegate*>(this)->painted.push_back(id.value<std::uint32_t>());
        painter_.paint(painter, option, index);
    }
    // Sizes come from the list's own delegate, so the layout and the scroll range are the same as
    // without the notes.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return painter_.sizeHint(option, index);
    }

private:
    QAbstractItemDelegate& painter_;
};

TEST(WindowListRows, AreBuiltOnlyWhereTheListIsScrolledTo) {
    // Five hundred windows of fifty apps: the rows in view are painted and only their apps'
    // icons looked up, the list scrolls over all of them, and the last ones are painted once
    // they are scrolled to.
    WindowListPlan plan;
    for (int app = 0; app < 50; ++app) {
        WindowGroupPlan group{.id = "app" + std::to_string(app),
                              .appName = "App " + std::to_string(app),
                              .windowCount = "10 windows"};
        for (int window = 1; window <= 10; ++window) {
            // Ids follow the list order without gaps: the first app has 1 to 10 and the last, app
            // 49, has 491 to 500. A painted id therefore tells how far down the list its row lies.
            const auto id = static_cast<std::uint32_t>(app * 10 + window);
            group.rows.push_back({.id = id,
                                  .title = "Window " + std::to_string(id),
                                  .location = "Built-in Display · Desktop 1"});
        }
        plan.groups.push_back(std::move(group));
    }
    std::set<std::string> iconsLookedUp;
    // The icon source notes each app it is asked for and returns an empty pixmap, so the set
    // counts lookups without needing real icons.
    WindowList list({.search = [](std::string) {}, .choose = [](std::uint32_t) {}}, nullptr,
                    [&](const std::string& appID, int) {
                        iconsLookedUp.insert(appID);
                        return QPixmap();
                    });
    auto& view = list.view();
    // Fetched before the delegate is replaced, since afterwards the view returns the noting one,
    // which is not a WindowListDelegate and would make the cast null.
    const auto& painter = *qobject_cast<WindowListDelegate*>(view.itemDelegate());
    NotingDelegate noting(*view.itemDelegate());
    view.setItemDelegate(&noting);
    list.resize(600, 500);
    list.show();
    list.present(plan, "");
    QApplication::processEvents();
    // Grabbing renders the widget at once, so the paint calls are noted before the next line reads
    // them.
    list.grab();

    const std::set<std::uint32_t> built(noting.painted.begin(), noting.painted.end());
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(*built.begin(), 1u);
    EXPECT_LT(built.size(), 50u) << "the rows far below are not made";
    EXPECT_LT(iconsLookedUp.size(), 10u) << "nor are their apps' icons looked up";
    const int rowHeight = painter.rowHeight();
    // The scroll maximum plus the visible height is the height of the whole content. The headers
    // only add to it, so 500 row heights are the least it can be.
    EXPECT_GE(view.verticalScrollBar()->maximum() + view.viewport()->height(), 500 * rowHeight)
        << "the list scrolls over every window";

    // Jumps to the end in one step, so the rows in between have no reason to be painted.
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QApplication::processEvents();
    list.grab();
    ASSERT_FALSE(noting.painted.empty());
    // Rows are painted from top to bottom, so the last note belongs to the last window.
    EXPECT_EQ(noting.painted.back(), 500u);
    const auto last = list.model().indexOf(500);
    const auto box = painter.itemRect(view.visualRect(last), last);
    EXPECT_GE(box.top(), 0);
    // QRect::bottom is the last pixel inside the rectangle, one less than top plus height, hence
    // the + 1.
    EXPECT_LE(box.bottom() + 1, view.viewport()->height()) << "in view";
    const std::set<std::uint32_t> painted(noting.painted.begin(), noting.painted.end());
    // The notes are not cleared after the first look, so this counts the rows painted at the top
    // and at the end together.
    EXPECT_LT(painted.size(), 100u) << "the rows in between are still not made";
    EXPECT_LT(iconsLookedUp.size(), 20u) << "nor are their apps' icons looked up";
    // The view does not own its delegate, and `noting`, declared after `list`, is destroyed before
    // it. The view is therefore detached from it first.
    view.setItemDelegate(nullptr);
}

// The panel's "Cancel and return window" and Escape, the main window's "Cancel move", alike.
struct CancelledMove : WindowsPageTest, ::testing::WithParamInterface<bool> {};

TEST_P(CancelledMove, ReturnsTheWindow) {
    // The suite runs once with false for the panel's button and once with true for Escape; the
    // setup and the expected end are the same.
    const bool byEscape = GetParam();
    // Selects through the model instead of a click. The search result is dereferenced at once, so
    // "Notes" must be in the model's picture of the windows.
    model().moveTest().select(
        *std::ranges::find(model().picture().windows(), notes, &AppWindow::id),
        model().picture().displays());
    // A Desktop on the other screen, so the cancelled move has both a Desktop and a frame to put
    // back.
    model().moveTest().setDestinationID(fixture.world.desktopID(1, 2));
    settle();
    auto& panel = page().panel();
    QTest::mouseClick(panel.findChild<Button*>("move"), Qt::LeftButton);
    settle();
    // Ends the test here if no move is running, since there would be nothing for the button or
    // Escape to cancel.
    ASSERT_TRUE(panel.findChild<Button*>("cancel")->isVisible());
    if (byEscape) {
        fixture.window->activateWindow();
        QTest::keyClick(fixture.window.get(), Qt::Key_Escape);
    } else {
        QTest::mouseClick(panel.findChild<Button*>("cancel"), Qt::LeftButton);
    }
    // Returning the window is itself work that keeps the model busy, so the location is checked
    // only after it has finished.
    runUntilIdle();

    const auto& window = *fixture.world.desktop.window(notes);
    EXPECT_EQ(window.spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(window.frame, home);
    // The cancellation is kept as the last error, while the newest activity entry reports the
    // outcome for the window.
    EXPECT_EQ(model().status().lastError(), "Move cancelled.");
    EXPECT_EQ(model().status().activity().front().title, "Original location restored");
    EXPECT_FALSE(panel.findChild<Button*>("cancel")->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ButtonOrEscape, CancelledMove, ::testing::Bool());

TEST_F(WindowsPageTest, ARestoresEntryOpensItsDetailsFilteredByItsLinks) {
    show(AppSection::activity);
    EXPECT_TRUE(activity().findChild<EmptyContentView*>("emptyState")->isVisible());
    EXPECT_EQ(activity().findChild<EmptyContentView*>("emptyState")->title(), "No activity yet");

    // Two restored and one unchanged make up the total of three. Only these two categories have
    // windows, so the entry gets two links.
    const RestoreResult result{.name = "Desk", .total = 3, .restored = 2, .unchanged = 1};
    model().status().add("Desk restored", "2 windows restored.", true, result);
    settle();
    EXPECT_FALSE(activity().findChild<EmptyContentView*>("emptyState")->isVisible());
    ASSERT_EQ(activity().entries().rowCount(), 1);
    const auto& entry = activity().entries().row(0);
    EXPECT_TRUE(entry.titleOpensDetails);
    ASSERT_EQ(entry.links.size(), 2u);
    EXPECT_EQ(entry.links[1].title, "1 already in place");
    EXPECT_EQ(entry.links, restoreResultLinks(result));
    // The same links as under the restore result banner: the banner's sizes and places, in one
    // row where they fit and in columns where they do not.
    auto& list = activity().list();
    // Asks the delegate anew on each call, because the row's rectangle and its parts change when
    // the window is resized.
    const auto parts = [&list] {
        const auto index = list.model()->index(0, 0);
        return list.delegate().geometry(list.visualRect(index), index);
    };
    // Lays out a fresh banner at the given width, with the height its links ask for there, and
    // returns the two links' rectangles in the order of the entry's links. The links widget is a
    // child of the banner and is deleted with it.
    const auto bannerLinks = [&result](int width) {
        QWidget banner;
        auto* links = new RestoreResultLinks([](auto) {}, &banner);
        links->setResult(result);
        links->setGeometry(0, 0, width, links->heightForWidth(width));
        banner.show();
        QApplication::processEvents();
        std::vector<QRect> places;
        for (auto category :
             {RestoreResultCategory::restored, RestoreResultCategory::alreadyInPlace})
            places.push_back(links->link(category)->geometry());
        return places;
    };
    // Resizes the window and moves the entry's links so that the first one starts at (0, 0), as in
    // the banner; only sizes and relative places are compared. The returned column width is what
    // the banner is then laid out with.
    const auto linksAt = [&](int width) {
        fixture.window->resize(width, fixture.window->height());
        settle();
        auto found = parts().links;
        const auto origin = found.front().topLeft();
        for (auto& link : found)
            link.translate(-origin);
        // The text column runs from the title's button to the time at its trailing end.
        return std::pair(found, parts().time.right() + 1 - parts().titleButton->left());
    };
    for (const int windowWidth : {1400, 820}) {
        const auto [links, columnWidth] = linksAt(windowWidth);
        EXPECT_EQ(links, bannerLinks(columnWidth)) << "at a window " << windowWidth << " wide";
    }
    // Shows that the width really changes the layout: at 150 the second link is placed lower than
    // at 1000.
    EXPECT_GT(bannerLinks(150).back().y(), bannerLinks(1000).back().y());

    const auto at = parts().links[1].center();
    auto* link = list.viewport()->childAt(at);
    ASSERT_NE(link, nullptr) << "a link is a button of its own";
    // `at` is in viewport coordinates, while mouseClick expects a point within the widget it
    // clicks, so it is mapped into the link.
    QTest::mouseClick(link, Qt::LeftButton, {}, link->mapFrom(list.viewport(), at));
    ASSERT_TRUE(model().navigation().restoreDetails());
    EXPECT_EQ(model().navigation().restoreDetails()->category,
              RestoreResultCategory::alreadyInPlace);
    EXPECT_EQ(model().navigation().restoreDetails()->result, result);
    settle();
    EXPECT_EQ(view().currentPage(), Page::restoreDetails);

    show(AppSection::activity);
    // Clears the details opened by the link, so that the check after the next click proves that
    // the title opened them.
    model().navigation().closeRestoreDetails();
    settle();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, parts().titleButton->center());
    ASSERT_TRUE(model().navigation().restoreDetails());
    // No category means no filter, in contrast to the link, which opened the details at
    // alreadyInPlace.
    EXPECT_EQ(model().navigation().restoreDetails()->category, std::nullopt)
        << "the title opens every window";
}

TEST(WindowGroupIcon, TakesTheAppsIconFromTheIconCacheOrElseDrawsTheAppSymbol) {
    // An icon theme whose generic application icon is yellow: the list never shows it.
    TemporaryFolder folder;
    const auto theme = folder / "icons/generic";
    std::filesystem::create_directories(theme / "48x48/mimetypes");
    // Qt finds a theme's icons through this index, which has to name the directory the image is
    // saved in. Without it the yellow icon could not turn up and the test would prove nothing.
    writeFile(theme / "index.theme", "[Icon Theme]\nName=Generic\nDirectories=48x48/mimetypes\n\n"
                                     "[48x48/mimetypes]\nSize=48\nType=Scalable\nMinSize=8\n"
                                     "MaxSize=256\n");
    QImage yellow(48, 48, QImage::Format_ARGB32);
    yellow.fill(Qt::yellow);
    ASSERT_TRUE(yellow.save(
        QString::fromStdString((theme / "48x48/mimetypes/application-x-executable.png").string())));
    // Icon theme settings hold for the whole process, so they are kept here and put back at the
    // end for the tests that follow. The assertion that can end the test early comes before they
    // are changed.
    const auto searchPaths = QIcon::themeSearchPaths();
    const auto themeName = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString((folder / "icons").string())});
    QIcon::setThemeName(QStringLiteral("generic"));

    QPixmap cached(48, 48);
    cached.fill(Qt::red);
    // Has an icon for one app only. An empty pixmap is its answer for any other, which makes
    // windowGroupIcon draw the symbol.
    const AppIconSource icons = [&](const std::string& appID, int size) {
        return appID == "org.example.Editor" ? cached.scaled(size, size) : QPixmap();
    };
    const auto drawn = [&icons](const WindowGroupPlan& group) {
        return windowGroupIcon(group, icons, 24, Qt::blue, 1).toImage();
    };
    const auto editor = drawn({.id = "org.example.Editor", .appName = "Editor"});
    // The centre of the 24 pixel icon tells the three sources apart: red is the cache, yellow the
    // theme and blue the drawn symbol.
    EXPECT_EQ(editor.pixelColor(12, 12), QColor(Qt::red)) << "not the placeholder";
    // Compared pixel for pixel with the symbol drawn at the same colour, size and scale, so these
    // arguments must match those in `drawn`.
    EXPECT_EQ(drawn({.id = "pid:42", .appName = "Tool"}),
              symbolPixmap("app", Qt::blue, 24, 1).toImage())
        << "an app without a bundle id has no cached icon";
    EXPECT_EQ(drawn({.id = "org.example.Missing", .appName = "Missing"}),
              symbolPixmap("app", Qt::blue, 24, 1).toImage());
    QIcon::setThemeSearchPaths(searchPaths);
    QIcon::setThemeName(themeName);
}

} // namespace
} // namespace wynfold::ui
