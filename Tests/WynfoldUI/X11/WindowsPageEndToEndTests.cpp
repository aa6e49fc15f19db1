// The Windows and Activity pages of the app on a real X server: the app runs in this test's
// process on the X11 backend, so that the test can read what its pages show, and xdotool clicks
// and types as a user would. The test client's windows are listed by app with their screen and
// Desktop; the destination list's first entry, "Choose a Desktop", takes the choice back; "Move
// window" sends one to Desktop 3 of the other monitor, as wmctrl sees; the Activity page shows
// the move; "Undo last move" brings it back. (A move on X11 ends within milliseconds, too soon
// for a key press: Escape during a move is tested on the simulated desktop.)
#include "Support/X11SessionRequirement.h"
#include "TestSupport/Patience.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldUI/Activity/ActivityListModel.h"
#include "WynfoldUI/Activity/ActivityPage.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/Sidebar.h"
#include "WynfoldUI/Shell/WynfoldShell.h"
#include "WynfoldUI/Windows/MovePanel.h"
#include "WynfoldUI/Windows/WindowList.h"
#include "WynfoldUI/Windows/WindowListModel.h"
#include "WynfoldUI/Windows/WindowListView.h"
#include "WynfoldUI/Windows/WindowsPage.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QThread>
#include <QWindow>
#include <gtest/gtest.h>

namespace wynfold::testing {
namespace {

using namespace std::chrono_literals;

struct WindowsPageEndToEnd : ::testing::Test {
    TemporaryFolder folder;
    std::unique_ptr<X11Session> session;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<WynfoldApp> app;
    std::unique_ptr<ui::WynfoldShell> shell;
    std::uint32_t notes = 0;
    std::vector<int> notesFrame; // outer frame before any move, as wmctrl and xprop show it

    void SetUp() override {
        session = X11Session::start();
        WYNFOLD_REQUIRE_X_SESSION(session);
        ASSERT_EQ(session->problem(), "");
        const auto client = session->openClient(
            {"--title", "Notes", "--geometry", "500x400+100+120", "--window", "--title", "Mail",
             "--geometry", "600x420+1400+200", "--desktop", "1"});
        ASSERT_TRUE(client);
        notes = client->windows[0];
        ASSERT_TRUE(session->openProgram(
            {"xlogo", "-title", "Logo", "-geometry", "240x180+1500+450"}, "XLogo"));
        const auto frame = session->frame(notes);
        ASSERT_TRUE(frame);
        notesFrame = *frame;
        startApp();
    }

    void TearDown() override {
        shell.reset();
        app.reset();
        application.reset();
    }

    // The app as `wynfold` starts it, on the session's display, its files in the test's folder
    // and the test client's desktop entry among the applications.
    void startApp() {
        qputenv("DISPLAY", QByteArray::fromStdString(session->display()));
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((folder / "share").string()));
        qputenv("XDG_DATA_DIRS",
                QByteArray::fromStdString(X11Session::applicationFolder().parent_path().string()));
        qputenv("LC_ALL", "C");
        // No session bus runs here: without this, libdbus tries to launch one for Qt and
        // leaves a buffer behind that the leak checker reports.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        static int argc = 1;
        static char name[] = "WynfoldUIX11PageTests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
        const auto palette = QApplication::palette();
        std::filesystem::create_directories(folder / "runtime");
        auto started = WynfoldApp::start(
            {.folders = {.data = folder / "data" / "Vantrel", .settings = folder / "config"},
             .runtimeFolder = folder / "runtime",
             .backend = BackendRequest::automatic,
             .systemLibraryPath = WYNFOLD_SKYLIGHT},
            BackendOpeners::builtIn(session->display()));
        ASSERT_TRUE(started) << started.error();
        app = std::move(*started);
        model().guide().deferOnboarding();
        shell = std::make_unique<ui::WynfoldShell>(*app, palette, ui::WynfoldShell::Tray::none);
        shell->start();
        // The window manager places the window as it shows it; a click aims where Qt knows the
        // window is, which is only right once Qt has heard of that place.
        ASSERT_TRUE(processUntil([&] {
            auto* handle = shell->mainWindow().windowHandle();
            if (!handle || !handle->isExposed())
                return false;
            const auto frame = session->frame(static_cast<std::uint32_t>(handle->winId()));
            return frame && (*frame)[0] == handle->framePosition().x() &&
                   (*frame)[1] == handle->framePosition().y();
        }));
    }

    WynfoldModel& model() { return app->model(); }
    ui::MainView& view() { return shell->mainWindow().mainView(); }
    ui::WindowsPage& page() {
        return *static_cast<ui::WindowsPage*>(view().pageWidget(ui::Page::windows));
    }

    // Runs the app's event loop until `done` holds or `limit` passes.
    static bool processUntil(const std::function<bool()>& done,
                             std::chrono::milliseconds limit = patience) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            QApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(5);
        }
        return true;
    }

    // A real click in the middle of the widget, through the X server. The layouts and shows
    // still queued run first: a widget can be visible before the page around it has moved it
    // to its place.
    bool click(QWidget* widget) {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
        const auto centre = widget->mapToGlobal(widget->rect().center());
        return session
            ->observe({"xdotool", "mousemove", "--sync", std::to_string(centre.x()),
                       std::to_string(centre.y()), "click", "1"})
            .has_value();
    }
    bool clickAt(QPoint global) {
        return session
            ->observe({"xdotool", "mousemove", "--sync", std::to_string(global.x()),
                       std::to_string(global.y()), "click", "1"})
            .has_value();
    }

    // The plan of the window titled `title` in the list; none when the list has no such row.
    std::optional<ui::WindowRowPlan> row(const std::string& title) {
        for (const auto& row : page().list().model().windows())
            if (row.title == title)
                return row;
        return std::nullopt;
    }
    bool rowIsVisible(const std::string& title) {
        auto& view = page().list().view();
        const auto index = page().list().model().indexOf(row(title).value().id);
        return view.isVisible() && view.viewport()->rect().contains(view.visualRect(index));
    }
    // A real click in the middle of the window's row, through the X server.
    bool clickRow(const std::string& title) {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
        auto& view = page().list().view();
        const auto index = page().list().model().indexOf(row(title).value().id);
        return clickAt(view.viewport()->mapToGlobal(view.visualRect(index).center()));
    }

    // Opens the destination picker with a click and clicks the entry `text` in its list.
    void chooseDestination(const std::string& text) {
        auto* picker = page().panel().findChild<QComboBox*>("destination");
        const int index = picker->findText(QString::fromStdString(text));
        ASSERT_GE(index, 0) << text;
        ASSERT_TRUE(click(picker));
        // The list is a window of its own: a click reaches it once the X server shows it.
        ASSERT_TRUE(processUntil([&] {
            const auto* handle = picker->view()->window()->windowHandle();
            return picker->view()->isVisible() && handle && handle->isExposed();
        }));
        auto* list = picker->view();
        const auto item = list->visualRect(list->model()->index(index, 0));
        ASSERT_TRUE(clickAt(list->viewport()->mapToGlobal(item.center())));
        ASSERT_TRUE(processUntil([&] { return picker->currentIndex() == index; }));
    }

    // The Notes window chosen with a click on its row, and "Right · Desktop 3" in the picker.
    void chooseNotesForTheRightScreensThirdDesktop() {
        ASSERT_TRUE(click(view().sidebar().rows()[2]));
        ASSERT_TRUE(processUntil([&] { return row("Notes") && rowIsVisible("Notes"); }));
        ASSERT_TRUE(clickRow("Notes"));
        ASSERT_TRUE(processUntil([&] { return model().moveTest().selectedWindowID() == notes; }));
        chooseDestination("Right · Desktop 3");
        ASSERT_TRUE(processUntil(
            [&] { return page().panel().findChild<ui::Button*>("move")->isEnabled(); }));
    }

    bool idle() {
        return processUntil([&] { return !model().status().isBusy(); });
    }

    // Notes is on the first workspace within 2 points of where it started.
    void expectNotesBack() {
        ASSERT_TRUE(X11Session::waitUntil([&] { return session->window(notes)->workspace == 0; }));
        const auto frame = session->frame(notes);
        ASSERT_TRUE(frame);
        for (std::size_t edge = 0; edge < 4; ++edge)
            EXPECT_LE(std::abs((*frame)[edge] - notesFrame[edge]), 2) << "edge " << edge;
    }
};

TEST_F(WindowsPageEndToEnd, AWindowMovesToTheOtherScreensThirdDesktopAndTheUndoBringsItBack) {
    chooseNotesForTheRightScreensThirdDesktop();

    // The client's two windows form one group, each with its screen and Desktop.
    const auto headers = page().list().model().headers();
    ASSERT_EQ(headers.size(), 2u) << "the test client and xlogo";
    const auto client =
        std::ranges::find(headers, "Wynfold Test Client", &ui::WindowGroupPlan::appName);
    ASSERT_NE(client, headers.end());
    EXPECT_EQ(client->windowCount, "2 windows");
    EXPECT_EQ(row("Notes")->location, "Left · Desktop 1");
    ASSERT_TRUE(row("Mail"));
    EXPECT_EQ(row("Mail")->location, "Right · Desktop 2");
    ASSERT_TRUE(row("Logo"));
    EXPECT_EQ(row("Logo")->location, "Right · Desktop 1");
    EXPECT_EQ(page().panel().title(), "Wynfold Test Client");
    EXPECT_EQ(page().panel().subtitle(), "Notes");

    // The list's first entry takes the choice back, and nothing can move until another is made.
    chooseDestination("Choose a Desktop");
    EXPECT_EQ(page().panel().findChild<QComboBox*>("destination")->currentIndex(), 0);
    EXPECT_EQ(model().moveTest().destinationID(), std::nullopt);
    EXPECT_TRUE(
        processUntil([&] { return !page().panel().findChild<ui::Button*>("move")->isEnabled(); }));
    chooseDestination("Right · Desktop 3");
    ASSERT_TRUE(
        processUntil([&] { return page().panel().findChild<ui::Button*>("move")->isEnabled(); }));

    ASSERT_TRUE(click(page().panel().findChild<ui::Button*>("move")));
    ASSERT_TRUE(processUntil(
        [&] { return model().moveTest().completedMoves() == 1 || model().status().lastError(); }));
    EXPECT_EQ(model().status().lastError(), std::nullopt);
    EXPECT_EQ(session->window(notes)->workspace, 2) << "workspace 3";
    const auto moved = session->frame(notes);
    ASSERT_TRUE(moved);
    EXPECT_GE((*moved)[0], 1280) << "on the right monitor";
    ASSERT_TRUE(processUntil([&] { return row("Notes")->location == "Right · Desktop 3"; }));

    ASSERT_TRUE(click(view().sidebar().rows()[3]));
    auto& activity = *static_cast<ui::ActivityPage*>(view().pageWidget(ui::Page::activity));
    ASSERT_TRUE(
        processUntil([&] { return activity.isVisible() && activity.entries().rowCount() > 0; }));
    EXPECT_EQ(activity.entries().row(0).title, "Wynfold Test Client → Desktop 3");
    EXPECT_EQ(activity.metricValues().front(), "1");

    // "Undo last move" by its shortcut.
    ASSERT_TRUE(processUntil([&] { return model().moveTest().undoSnapshot().has_value(); }));
    ASSERT_TRUE(session->observe({"xdotool", "key", "ctrl+z"}));
    ASSERT_TRUE(processUntil([&] {
        return model().status().activity().front().title == "Move undone" ||
               model().status().lastError();
    }));
    ASSERT_TRUE(idle());
    expectNotesBack();
    EXPECT_EQ(model().status().activity().front().title, "Move undone");
}

} // namespace
} // namespace wynfold::testing
