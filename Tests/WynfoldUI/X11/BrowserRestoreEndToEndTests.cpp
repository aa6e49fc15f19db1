// The whole app, its window and its pages, with real Chromium in two profiles on a real X server
// and a private session bus with the accessibility bus on it, as on a user's desktop. A restore
// reopens the browser in both profiles (restored again, as a user would, when a busy machine's
// browser tells the second window's profile only after the first restore's deadline); with the
// restore's details open, both browser windows are closed and Home is clicked: the result stays
// on Home until its close button is clicked, and nothing reads it after it went.
#include "Support/ChildProcess.h"
#include "Support/ChromiumProfiles.h"
#include "Support/PrivateSessionBus.h"
#include "Support/X11SessionRequirement.h"
#include "TestSupport/Patience.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "WynfoldUI/Home/WynfoldHomeView.h"
#include "WynfoldUI/Kit/Button.h"
#include "WynfoldUI/Parts/RestoreResultBanner.h"
#include "WynfoldUI/Parts/RestoreResultLinks.h"
#include "WynfoldUI/Results/RestoreDetailsPage.h"
#include "WynfoldUI/Shell/MainView.h"
#include "WynfoldUI/Shell/MainWindow.h"
#include "WynfoldUI/Shell/Sidebar.h"
#include "WynfoldUI/Shell/StatusFooter.h"
#include "WynfoldUI/Shell/WynfoldShell.h"
#include "WynfoldUI/Support/NamedChild.h"

#include <QAbstractButton>
#include <QApplication>
#include <QThread>
#include <QWindow>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

namespace wynfold::testing {
namespace {

namespace fs = std::filesystem;

struct BrowserRestoreEndToEnd : ::testing::Test {
    TemporaryFolder folder;
    std::unique_ptr<X11Session> session;
    std::unique_ptr<PrivateSessionBus> bus;
    std::optional<fs::path> program;
    ScopedEnvironment environment;
    std::vector<std::unique_ptr<ChildProcess>> browsers;
    std::unique_ptr<QApplication> application;
    std::unique_ptr<WynfoldApp> app;
    std::unique_ptr<ui::WynfoldShell> shell;

    void SetUp() override {
        program = chromium::program();
        if (!program) {
            if (X11Session::mustRun())
                FAIL() << "chromium is not installed; CI installs it from debian-packages.txt";
            GTEST_SKIP() << "chromium is not installed (apt install chromium); skipped outside CI";
        }
        session = X11Session::start();
        WYNFOLD_REQUIRE_X_SESSION(session);
        ASSERT_EQ(session->problem(), "");

        // The browser the app opens inherits this process's environment, as it would the
        // user's session: its data in the test's own home, its entry the test's own.
        const auto home = folder / "home";
        environment.set("HOME", home.string());
        environment.set("XDG_CONFIG_HOME", (home / "config").string());
        environment.set("XDG_CACHE_HOME", (home / "cache").string());
        environment.set("XDG_DATA_HOME", (home / "share").string());
        // Its singleton's folder too, which a browser ended by a kill leaves behind.
        fs::create_directories(home / "tmp");
        environment.set("TMPDIR", (home / "tmp").string());
        environment.set("LC_ALL", "C");
        chromium::writeProfiles(home / "config/chromium");
        const auto applications = home / "share/applications";
        fs::create_directories(applications);
        std::string exec = program->string();
        for (const auto& option : chromium::testOptions)
            exec += " " + option;
        std::ofstream(applications / "chromium.desktop")
            << "[Desktop Entry]\nType=Application\nName=Chromium\nExec=" << exec
            << " %U\nStartupWMClass=chromium\n";

        bus = PrivateSessionBus::start({{"DISPLAY", session->display()}});
        ASSERT_TRUE(bus) << PrivateSessionBus::problem();
        environment.set("DBUS_SESSION_BUS_ADDRESS", bus->address());
        // Only the test's own entries: the system's would start the browser without the
        // options a test session needs.
        environment.set("XDG_DATA_DIRS", (folder / "system").string());
        startApp();
        ASSERT_TRUE(X11Session::waitUntil([&] { return bus->accessibilityEnabled(); }))
            << "the app turns the session's accessibility on before the browser starts";
    }

    void TearDown() override {
        shell.reset();
        app.reset();
        application.reset();
        if (session)
            endBrowser();
        browsers.clear();
        bus.reset();
        environment.restore();
    }

    void startApp() {
        environment.set("DISPLAY", session->display());
        environment.set("QT_QPA_PLATFORM", "xcb");
        static int argc = 1;
        static char name[] = "WynfoldUIX11PageTests";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
        const auto palette = QApplication::palette();
        fs::create_directories(folder / "runtime");
        auto started = WynfoldApp::start(
            {.folders = {.data = folder / "data" / "Vantrel", .settings = folder / "config"},
             .runtimeFolder = folder / "runtime",
             .backend = BackendRequest::automatic,
             .systemLibraryPath = WYNFOLD_SKYLIGHT},
            BackendOpeners::builtIn(session->display()));
        ASSERT_TRUE(started) << started.error();
        app = std::move(*started);
        model().guide().deferOnboarding();
        model().preferences().setShowRestoreAnimation(false);
        shell = std::make_unique<ui::WynfoldShell>(*app, palette, ui::WynfoldShell::Tray::none);
        shell->start();
        // On the left monitor, where the browser's windows never go in this test.
        shell->mainWindow().move(20, 20);
        ASSERT_TRUE(processUntil([&] {
            auto* handle = shell->mainWindow().windowHandle();
            return handle && handle->isExposed();
        }));
    }

    WynfoldModel& model() { return app->model(); }
    ui::MainView& view() { return shell->mainWindow().mainView(); }
    ui::WynfoldHomeView& home() {
        return *static_cast<ui::WynfoldHomeView*>(view().pageWidget(ui::Page::home));
    }
    ui::RestoreDetailsPage& details() {
        return *static_cast<ui::RestoreDetailsPage*>(view().pageWidget(ui::Page::restoreDetails));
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

    // A real click in the middle of the widget, through the X server.
    bool click(QWidget* widget) {
        for (int round = 0; round < 3; ++round)
            QApplication::processEvents();
        const auto centre = widget->mapToGlobal(widget->rect().center());
        return session
            ->observe({"xdotool", "mousemove", "--sync", std::to_string(centre.x()),
                       std::to_string(centre.y()), "click", "1"})
            .has_value();
    }

    void openBrowser(const std::string& profileFolder) {
        std::vector<std::string> command{program->string()};
        command.insert(command.end(), chromium::testOptions.begin(), chromium::testOptions.end());
        command.insert(command.end(), {"--no-default-browser-check",
                                       "--profile-directory=" + profileFolder, "about:blank"});
        auto browser = ChildProcess::start(command, {{"DISPLAY", session->display()}},
                                           ChildProcess::Errors::dropped);
        ASSERT_TRUE(browser);
        browsers.push_back(std::move(browser));
    }

    std::vector<ObservedWindow> browserWindows() const {
        std::vector<ObservedWindow> found;
        for (const auto& window : session->windows())
            if (window.title.ends_with("Chromium"))
                found.push_back(window);
        return found;
    }

    // Waits while the app runs for `count` browser windows.
    bool waitForBrowserWindows(std::size_t count) {
        return processUntil([&] { return browserWindows().size() == count; });
    }

    // Closes every browser window as a user does, each brought forward by the click on its
    // close button, which leaves the app inactive; the last one quits the browser.
    void closeBrowserWindows() {
        for (const auto& window : browserWindows()) {
            session->observe({"wmctrl", "-i", "-a", std::to_string(window.id)});
            session->observe({"wmctrl", "-i", "-c", std::to_string(window.id)});
        }
    }

    // What is left of a browser the app started, whichever way the test ended.
    void endBrowser() {
        for (const auto& window : browserWindows())
            if (window.pid > 0)
                kill(window.pid, SIGTERM);
        X11Session::waitUntil([&] { return browserWindows().empty(); });
    }

    // The profile folders the model tells its browser windows by, once each has one.
    std::set<std::string> profilesShown(std::size_t count) {
        std::set<std::string> folders;
        processUntil([&] {
            model().refresh(OnboardingPreview::keep);
            folders.clear();
            for (const auto& window : model().picture().windows())
                if (window.identity && window.identity->browserProfile)
                    folders.insert(window.identity->browserProfile->directory);
            return folders.size() == count;
        });
        return folders;
    }
};

TEST_F(BrowserRestoreEndToEnd, TheResultOutlivesTheReopenedBrowserClosingUntilItIsDismissed) {
    openBrowser(chromium::workFolder);
    ASSERT_TRUE(waitForBrowserWindows(1)) << "the browser showed no window";
    openBrowser(chromium::homeFolder); // hands the request to the running browser and ends
    ASSERT_TRUE(waitForBrowserWindows(2)) << "the second profile's window did not come";
    // The browser's windows on the right monitor, clear of the app's window on the left.
    int offset = 0;
    for (const auto& window : browserWindows()) {
        session->observe({"wmctrl", "-i", "-r", std::to_string(window.id), "-e",
                          "0," + std::to_string(1300 + offset) + ",40,800,600"});
        offset += 120;
    }
    const std::set<std::string> both{chromium::workFolder, chromium::homeFolder};
    ASSERT_EQ(profilesShown(2), both);
    std::optional<SavedSetup> setup;
    ASSERT_TRUE(processUntil([&] {
        model().refresh(OnboardingPreview::keep);
        auto saved = model().library().saveSetup("Browsers");
        if (saved)
            setup = std::move(saved).value();
        return setup.has_value();
    }));

    closeBrowserWindows();
    ASSERT_TRUE(waitForBrowserWindows(0));
    for (const auto& browser : browsers)
        ASSERT_TRUE(browser->waitForExit(patience)) << "the browser did not quit";
    browsers.clear();

    model().preferences().setOpenClosedApps(true);
    const auto restore = [&] {
        model().refresh(OnboardingPreview::keep);
        model().restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
        return processUntil([&] { return !model().status().isBusy(); }, 2 * patience) &&
               model().restoreState().restoreResult();
    };
    ASSERT_TRUE(restore());
    auto result = *model().restoreState().restoreResult();
    // The browser is asked for one profile window at a time, and a window counts as its
    // profile's once the browser tells its profile over the accessibility bus, which a busy
    // machine's browser takes tens of seconds to do. A restore whose deadline comes first
    // reports the window it has not seen unavailable, and leaves the browser's request open; the
    // user restores again, and the next restore goes on with that request.
    for (int again = 0; again < 2 && result.restored + result.unchanged < 2; ++again) {
        SCOPED_TRACE("restored again");
        for (const auto& line : result.windows)
            EXPECT_TRUE(line.category == RestoreResultCategory::restored ||
                        line.category == RestoreResultCategory::alreadyInPlace ||
                        line.category == RestoreResultCategory::unavailable)
                << line.reason;
        ASSERT_TRUE(restore());
        result = *model().restoreState().restoreResult();
    }
    EXPECT_EQ(result.restored + result.unchanged, 2);
    for (const auto& line : result.windows)
        EXPECT_TRUE(line.category == RestoreResultCategory::restored ||
                    line.category == RestoreResultCategory::alreadyInPlace)
            << line.reason;
    ASSERT_EQ(browserWindows().size(), 2u);

    // The details from Home's banner; then both browser windows closed as a user closes them,
    // and back in the app, Home clicked. The app's refresh as it becomes active and Home's check
    // as it appears read the changed layout, in the middle of the window's sync: the details page
    // goes, the result stays.
    auto* banner = testing::namedChild<ui::RestoreResultBanner>(home(), "resultBanner");
    ASSERT_TRUE(processUntil([&] { return banner->isVisible(); }));
    ASSERT_TRUE(click(&banner->title()));
    ASSERT_TRUE(processUntil([&] { return details().view() && details().view()->isVisible(); }));
    closeBrowserWindows();
    ASSERT_TRUE(waitForBrowserWindows(0));
    session->observe({"wmctrl", "-i", "-a", std::to_string(shell->mainWindow().winId())});
    ASSERT_TRUE(processUntil([&] {
        const auto& changes = model().library().setupChangeTracker();
        return changes.comparison() == SetupComparison::changed || changes.hasChanges();
    }));
    ASSERT_TRUE(click(view().sidebar().rows()[0]));

    ASSERT_TRUE(processUntil([&] { return home().isVisible() && banner->isVisible(); }))
        << "the result stays until the user acts on it";
    EXPECT_EQ(details().view(), nullptr);
    EXPECT_EQ(model().restoreState().restoreResult(), result);
    EXPECT_TRUE(view().footer().links().isVisible());

    // The banner's close button: the result goes, and nothing reads it after it went.
    ASSERT_TRUE(click(&banner->close()));
    ASSERT_TRUE(processUntil([&] {
        return !model().restoreState().restoreResult() && !banner->isVisible() &&
               !view().footer().links().isVisible();
    })) << "dismissed";
}

} // namespace
} // namespace wynfold::testing
