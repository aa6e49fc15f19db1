// The Windows and Activity pages in the main window over the app model on a simulated desktop:
// the list follows the search typed into its field, a click chooses a window, the panel sends it
// to the chosen Desktop or takes it back when cancelled, and the Activity page shows the moves
// and leads into a restore's details.
#include "Support/ShellWorld.h"
#include "WynfoldUI/Activity/ActivityPage.h"
#include "WynfoldUI/Activity/ActivityRow.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Kit/EmptyContentView.h"
#include "WynfoldUI/Kit/PlainLabel.h"
#include "WynfoldUI/Kit/TextStyles.h"
#include "WynfoldUI/Results/RestoreResultLinks.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Windows/DisplayCard.h"
#include "WynfoldUI/Windows/MovePanel.h"
#include "WynfoldUI/Windows/WindowGroupHeader.h"
#include "WynfoldUI/Windows/WindowList.h"
#include "WynfoldUI/Windows/WindowRow.h"
#include "WynfoldUI/Windows/WindowsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace wynfold::ui {
namespace {

using testing::ModelWorld;
using testing::ShellWorld;

// "Built-in Display" with two Desktops and "External" with three; the Editor's "Notes" and
// "Plan" and a Terminal on the built-in screen's first Desktop.
struct WindowsPageTest : ::testing::Test {
    ShellWorld fixture;
    std::uint32_t notes = 0;
    const Rect home = Rect::make(50, 60, 800, 600);

    void SetUp() override {
        fixture.world.screen("External", Rect::make(1440, 0, 1920, 1080), 3);
        notes = fixture.open(ModelWorld::editorID, "Notes", 1, home);
        // The Desktop move takes a moment, so that a test sees the move running.
        fixture.world.desktop.window(notes)->spaceMoveDelay = platform::seconds(0.5);
        fixture.open(ModelWorld::editorID, "Plan", 1);
        fixture.open(ModelWorld::terminalID, "Build log", 1);
        fixture.start();
        fixture.window->showWindow(false);
        show(AppSection::windows);
    }

    WynfoldModel& model() { return *fixture.model; }
    MainView& view() { return fixture.window->mainView(); }
    WindowsPage& page() { return *static_cast<WindowsPage*>(view().pageWidget(Page::windows)); }
    ActivityPage& activity() {
        return *static_cast<ActivityPage*>(view().pageWidget(Page::activity));
    }

    void show(AppSection section) {
        model().setSelectedSection(section);
        settle();
    }
    void settle() {
        fixture.window->flush();
        ShellWorld::settle();
    }
    void runUntilIdle() {
        fixture.world.clock.runUntil([&] { return !model().isBusy(); }, platform::seconds(30));
        settle();
    }

    std::vector<std::string> rowTitles() {
        std::vector<std::string> titles;
        for (auto* row : page().list().rows())
            titles.push_back(row->plan().title);
        return titles;
    }
    WindowRow* row(const std::string& title) {
        for (auto* row : page().list().rows())
            if (row->plan().title == title)
                return row;
        return nullptr;
    }
};

TEST_F(WindowsPageTest, TheListShowsScreensAndAppsAndFollowsTheSearch) {
    EXPECT_EQ(page().screensLine().text(), QStringLiteral("2 connected · 5 Desktops"));
    ASSERT_EQ(page().cards().size(), 2u);
    EXPECT_EQ(page().cards()[1]->plan().name, "External");
    EXPECT_EQ(page().cards()[1]->chips().size(), 3u);
    const auto headers = page().list().headers();
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0]->appName(), "Editor");
    EXPECT_EQ(headers[0]->windowCount(), "2 windows");
    EXPECT_EQ(headers[1]->windowCount(), "1 window");
    EXPECT_EQ(rowTitles(), (std::vector<std::string>{"Notes", "Plan", "Build log"}));
    auto* kept = row("Build log");

    QTest::keyClicks(page().list().searchField(), "LOG");
    settle();
    EXPECT_EQ(model().search(), "LOG");
    EXPECT_EQ(rowTitles(), std::vector<std::string>{"Build log"});
    EXPECT_EQ(row("Build log"), kept) << "the row stays the same widget";
    EXPECT_FALSE(page().list().emptyState()->isVisible());

    QTest::keyClicks(page().list().searchField(), "zz");
    settle();
    EXPECT_TRUE(rowTitles().empty());
    EXPECT_TRUE(page().list().emptyState()->isVisible());
    EXPECT_EQ(page().list().emptyState()->title(), "No matching windows");

    model().setSearch("");
    settle();
    EXPECT_EQ(page().list().searchField()->text(), "");
    EXPECT_EQ(rowTitles().size(), 3u);
}

TEST_F(WindowsPageTest, TheChosenWindowGoesToTheChosenDesktopAndShowsInTheActivityLog) {
    QTest::mouseClick(row("Notes"), Qt::LeftButton);
    settle();
    EXPECT_EQ(model().moveTest().selectedWindowID(), notes);
    EXPECT_TRUE(row("Notes")->plan().selected);
    auto& panel = page().panel();
    EXPECT_EQ(panel.title(), "Editor");
    EXPECT_EQ(panel.subtitle(), "Notes");
    ASSERT_EQ(panel.destination()->count(), 6);
    EXPECT_EQ(panel.destination()->itemText(5), "External · Desktop 3");

    Q_EMIT panel.destination()->activated(5);
    settle();
    const auto target = fixture.world.desktopID(1, 3);
    EXPECT_EQ(model().moveTest().destinationID(), target);
    EXPECT_EQ(panel.destination()->currentIndex(), 5);
    ASSERT_TRUE(panel.moveButton()->isEnabled());

    QTest::mouseClick(panel.moveButton(), Qt::LeftButton);
    settle();
    EXPECT_TRUE(model().isBusy());
    EXPECT_TRUE(panel.cancelButton()->isVisible());
    EXPECT_FALSE(panel.destination()->isEnabled());
    EXPECT_FALSE(row("Notes")->isEnabled()) << "rows are dimmed while the move runs";
    runUntilIdle();

    EXPECT_EQ(fixture.world.desktop.window(notes)->spaces, std::vector<std::uint64_t>{target});
    EXPECT_FALSE(panel.cancelButton()->isVisible());
    EXPECT_TRUE(panel.alreadyHere()->isVisible()) << "the destination stays where the window is";
    EXPECT_FALSE(panel.moveButton()->isEnabled());

    show(AppSection::activity);
    EXPECT_EQ(activity().metricValues(), (std::vector<std::string>{"1", "Ready", "Allowed"}));
    const auto rows = activity().rows();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front()->plan().title, "Editor → Desktop 3");
    EXPECT_EQ(rows.front()->plan().detail, "Verified External · Desktop 3.");
}

TEST(WindowListRows, AreBuiltOnlyWhereTheListIsScrolledTo) {
    // Five hundred windows of fifty apps: the rows in view and near it are made, the list
    // scrolls over all of them, and the last ones are made once they are scrolled to.
    WindowListPlan plan;
    for (int app = 0; app < 50; ++app) {
        WindowGroupPlan group{.id = "app" + std::to_string(app),
                              .appName = "App " + std::to_string(app),
                              .windowCount = "10 windows"};
        for (int window = 1; window <= 10; ++window) {
            const auto id = static_cast<std::uint32_t>(app * 10 + window);
            group.rows.push_back({.id = id,
                                  .title = "Window " + std::to_string(id),
                                  .location = "Built-in Display · Desktop 1"});
        }
        plan.groups.push_back(std::move(group));
    }
    WindowList list({.search = [](std::string) {}, .choose = [](std::uint32_t) {}});
    list.resize(600, 500);
    list.show();
    list.present(plan, "");
    QApplication::processEvents();

    const auto built = list.rows();
    ASSERT_FALSE(built.empty());
    EXPECT_EQ(built.front()->plan().id, 1u);
    EXPECT_LT(built.size(), 50u) << "the rows far below are not made";
    auto& scroll = *list.scrollArea();
    const int rowHeight = built.front()->height();
    EXPECT_GE(scroll.verticalScrollBar()->maximum() + scroll.viewport()->height(), 500 * rowHeight)
        << "the list scrolls over every window";

    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    QApplication::processEvents();
    auto* last = list.rows().back();
    EXPECT_EQ(last->plan().id, 500u);
    ASSERT_TRUE(last->isVisible());
    const auto top = last->mapTo(scroll.viewport(), QPoint(0, 0)).y();
    EXPECT_GE(top, 0);
    EXPECT_LE(top + last->height(), scroll.viewport()->height()) << "in view";
    EXPECT_LT(list.rows().size(), 100u) << "the rows in between are still not made";
}

// The panel's "Cancel and return window" and Escape, the main window's "Cancel move", alike.
struct CancelledMove : WindowsPageTest, ::testing::WithParamInterface<bool> {};

TEST_P(CancelledMove, ReturnsTheWindow) {
    const bool byEscape = GetParam();
    model().moveTest().select(*std::ranges::find(model().windows(), notes, &AppWindow::id),
                              model().displays());
    model().moveTest().setDestinationID(fixture.world.desktopID(1, 2));
    settle();
    auto& panel = page().panel();
    QTest::mouseClick(panel.moveButton(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(panel.cancelButton()->isVisible());
    if (byEscape) {
        fixture.window->activateWindow();
        QTest::keyClick(fixture.window.get(), Qt::Key_Escape);
    } else {
        QTest::mouseClick(panel.cancelButton(), Qt::LeftButton);
    }
    runUntilIdle();

    const auto& window = *fixture.world.desktop.window(notes);
    EXPECT_EQ(window.spaces, std::vector<std::uint64_t>{fixture.world.desktopID(0, 1)});
    EXPECT_EQ(window.frame, home);
    EXPECT_EQ(model().lastError(), "Move cancelled.");
    EXPECT_EQ(model().activity().front().title, "Original location restored");
    EXPECT_FALSE(panel.cancelButton()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ButtonOrEscape, CancelledMove, ::testing::Bool());

TEST_F(WindowsPageTest, ARestoresEntryOpensItsDetailsFilteredByItsLinks) {
    show(AppSection::activity);
    EXPECT_TRUE(activity().emptyState()->isVisible());
    EXPECT_EQ(activity().emptyState()->title(), "No activity yet");

    const RestoreResult result{.name = "Desk", .total = 3, .restored = 2, .unchanged = 1};
    model().add("Desk restored", "2 windows restored.", true, result);
    settle();
    EXPECT_FALSE(activity().emptyState()->isVisible());
    auto* entry = activity().rows().front();
    ASSERT_NE(entry->titleButton(), nullptr);
    const auto links = entry->links();
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[1]->text(), "1 already in place");
    // The same links as under the restore result banner: caption size, and columns where one
    // row does not fit.
    auto* shared = entry->findChild<RestoreResultLinks*>();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->links(), restoreResultLinks(result));
    EXPECT_EQ(links[1]->font(), captionFont());
    EXPECT_GT(shared->heightForWidth(150), shared->heightForWidth(1000));

    QTest::mouseClick(links[1], Qt::LeftButton);
    ASSERT_TRUE(model().restoreDetails());
    EXPECT_EQ(model().restoreDetails()->category, RestoreResultCategory::alreadyInPlace);
    EXPECT_EQ(model().restoreDetails()->result, result);
    settle();
    EXPECT_EQ(view().currentPage(), Page::restoreDetails);

    show(AppSection::activity);
    model().setRestoreDetails(std::nullopt);
    settle();
    QTest::mouseClick(activity().rows().front()->titleButton(), Qt::LeftButton);
    ASSERT_TRUE(model().restoreDetails());
    EXPECT_EQ(model().restoreDetails()->category, std::nullopt) << "the title opens every window";
}

TEST(WindowGroupHeader, TakesTheAppsIconFromTheIconCacheOfTheOtherPages) {
    QPixmap cached(48, 48);
    cached.fill(Qt::red);
    const AppIconSource icons = [&](const std::string& appID, int size) {
        return appID == "org.example.Editor" ? cached.scaled(size, size) : QPixmap();
    };
    WindowGroupHeader header(nullptr, icons);
    header.present({.id = "org.example.Editor", .appName = "Editor", .windowCount = "1 window"});
    const auto centre = [&header] {
        const auto image = header.image().pixmap().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    EXPECT_EQ(centre(), QColor(Qt::red)) << "not the placeholder";
    header.present({.id = "pid:42", .appName = "Tool", .windowCount = "1 window"});
    EXPECT_NE(centre(), QColor(Qt::red)) << "an app without a bundle id has no cached icon";
}

} // namespace
} // namespace wynfold::ui
