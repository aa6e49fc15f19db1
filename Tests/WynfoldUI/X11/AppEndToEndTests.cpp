// The installed `wynfold` program on a real X server: with a tray host running, its window and
// its tray icon appear, the tray menu's rows restore a saved setup, show the window again and
// quit; a second start brings the first window forward and says so; without a tray the app runs
// from its window and closing it quits; asked to end by a signal, or left without its X server,
// it ends as by Quit.
#include "Platform/X11/X11Desktop.h"
#include "Support/PrivateSessionBus.h"
#include "Support/X11Session.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "WynfoldCore/Storage/UserDefaults.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <QCoreApplication>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace wynfold::testing {
namespace {

using namespace std::chrono_literals;

std::vector<std::uint32_t> ids(const std::optional<std::string>& listed) {
    std::vector<std::uint32_t> found;
    std::istringstream words(listed.value_or(""));
    for (std::string word; words >> word;)
        found.push_back(static_cast<std::uint32_t>(std::stoul(word)));
    return found;
}

struct AppEndToEnd : ::testing::Test {
    TemporaryFolder folder;
    std::unique_ptr<X11Session> session;

    void SetUp() override {
        session = X11Session::start();
        if (!session) {
            // In CI the X server is part of the test; only a developer's machine may lack it.
            if (std::getenv("CI") && std::string(std::getenv("CI")) == "true")
                FAIL() << "Xvfb cannot be started, and CI must run this test";
            GTEST_SKIP() << "Xvfb cannot be started on this machine";
        }
        ASSERT_EQ(session->problem(), "");
    }
    // The program with its own data, settings and runtime folders, on the test session.
    std::vector<std::string> program(std::vector<std::string> arguments = {}) const {
        std::vector<std::string> command{"env",
                                         "XDG_DATA_HOME=" + (folder / "data").string(),
                                         "XDG_CONFIG_HOME=" + (folder / "config").string(),
                                         "XDG_RUNTIME_DIR=" + (folder / "runtime").string(),
                                         "WYNFOLD_BACKEND=x11",
                                         WYNFOLD_INSTALLED_PROGRAM};
        command.insert(command.end(), arguments.begin(), arguments.end());
        return command;
    }

    // Starts the program, its messages read with its output, without waiting for anything; it
    // sees the session's app entries, as a program the session opens does.
    std::unique_ptr<ChildProcess> startWithOutput(std::map<std::string, std::string> more = {}) {
        makeRuntimeFolder();
        std::string shell = "exec";
        for (const auto& word : program())
            shell += " '" + word + "'";
        more.emplace("DISPLAY", session->display());
        more.emplace("XDG_DATA_DIRS",
                     X11Session::applicationFolder().parent_path().string() + ":/usr/share");
        return ChildProcess::start({"sh", "-c", shell + " 2>&1"}, more);
    }
    // Starts the program again; it ends at once, saying that the running one's window is in
    // front now.
    void startAgainAndExpectTheWindowInFront() {
        auto again = startWithOutput();
        ASSERT_TRUE(again);
        const auto output = again->readAll(patience);
        ASSERT_TRUE(output);
        EXPECT_EQ(*output, "Wynfold is already running. Its window is in front now.\n");
        EXPECT_EQ(again->waitForExit(patience), 0);
    }
    void makeRuntimeFolder() const {
        std::filesystem::create_directories(folder / "runtime");
        std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    }

    // Starts the program and waits for the window manager to list its main window.
    std::optional<std::uint32_t> startApp() {
        makeRuntimeFolder();
        (void)session->openProgram(program(), "^Wynfold$");
        std::optional<std::uint32_t> found;
        X11Session::waitUntil([&] {
            found = mainWindow();
            return found.has_value();
        });
        return found;
    }

    bool startTray() {
        return session
            ->openProgram(
                {"trayer", "--edge", "bottom", "--height", "24", "--widthtype", "request"},
                "trayer")
            .has_value();
    }

    // The app's icon in the tray: its small window inside the tray host.
    std::optional<std::uint32_t> trayIcon() {
        std::optional<std::uint32_t> found;
        X11Session::waitUntil([&] {
            for (const auto id : appWindows()) {
                const auto geometry =
                    session->observe({"xdotool", "getwindowgeometry", std::to_string(id)});
                int width = 0, height = 0;
                const auto at = geometry ? geometry->find("Geometry: ") : std::string::npos;
                if (at != std::string::npos &&
                    std::sscanf(geometry->c_str() + at + 10, "%dx%d", &width, &height) == 2 &&
                    width <= 64 && height <= 64 && isViewable(id))
                    found = id;
            }
            return found.has_value();
        });
        return found;
    }

    // The main window as the window manager lists it; Qt may give it a new XID each time it is
    // shown again.
    std::optional<std::uint32_t> mainWindow() const {
        for (const auto& listed : session->windows())
            if (listed.title == "Wynfold")
                return listed.id;
        return std::nullopt;
    }
    bool mainWindowListed() const { return mainWindow().has_value(); }
    // How many main windows of the app the window manager lists.
    std::size_t appWindowsListed() const {
        const auto listed = session->windows();
        return static_cast<std::size_t>(
            std::count_if(listed.begin(), listed.end(),
                          [](const auto& window) { return window.title == "Wynfold"; }));
    }

    // The app's windows, listed or not: its WM_CLASS is "wynfold", "Wynfold".
    std::vector<std::uint32_t> appWindows() const {
        return ids(session->observe({"xdotool", "search", "--classname", "^wynfold$"}));
    }

    // The window the window manager names active, as xprop reads it from the root.
    std::optional<std::uint32_t> activeWindow() const {
        const auto shown = session->observe({"xprop", "-root", "_NET_ACTIVE_WINDOW"});
        const auto at = shown ? shown->find("# 0x") : std::string::npos;
        if (at == std::string::npos)
            return std::nullopt;
        return static_cast<std::uint32_t>(std::stoul(shown->substr(at + 2), nullptr, 16));
    }

    // Where the window is on the screen, as xdotool tells it.
    std::optional<QRect> geometryOf(std::uint32_t id) const {
        const auto info = session->observe({"xdotool", "getwindowgeometry", std::to_string(id)});
        const auto position = info ? info->find("Position: ") : std::string::npos;
        const auto size = info ? info->find("Geometry: ") : std::string::npos;
        int x = 0, y = 0, width = 0, height = 0;
        if (position == std::string::npos || size == std::string::npos ||
            std::sscanf(info->c_str() + position + 10, "%d,%d", &x, &y) != 2 ||
            std::sscanf(info->c_str() + size + 10, "%dx%d", &width, &height) != 2)
            return std::nullopt;
        return QRect(x, y, width, height);
    }

    bool isViewable(std::uint32_t id) const {
        const auto info = session->observe({"xwininfo", "-id", std::to_string(id)});
        return info && info->find("Map State: IsViewable") != std::string::npos;
    }

    // Opens the tray menu with a click on the icon and chooses the row `downs` presses of the
    // Down key below the top (or, negative, presses of Up from the bottom).
    bool chooseTrayRow(std::uint32_t icon, int downs) {
        const auto visible = [&] {
            return ids(session->observe(
                           {"xdotool", "search", "--onlyvisible", "--classname", "^wynfold$"}))
                .size();
        };
        const auto before = visible();
        if (!session->observe(
                {"xdotool", "mousemove", "--window", std::to_string(icon), "6", "6", "click", "3"}))
            return false;
        // The menu is a window of its own; once it shows it holds the keyboard. The pointer then
        // leaves it, so that no row is chosen by hovering.
        if (!X11Session::waitUntil([&] { return visible() > before; }))
            return false;
        std::this_thread::sleep_for(200ms);
        if (!session->observe({"xdotool", "mousemove", "0", "0"}))
            return false;
        std::this_thread::sleep_for(200ms);
        std::vector<std::string> keys{"xdotool", "key", "--delay", "60"};
        for (int press = 0; press < std::abs(downs); ++press)
            keys.push_back(downs > 0 ? "Down" : "Up");
        keys.push_back("Return");
        return session->observe(keys).has_value();
    }

    // The app's windows that are mapped now.
    std::vector<std::uint32_t> visibleAppWindows() const {
        return ids(
            session->observe({"xdotool", "search", "--onlyvisible", "--classname", "^wynfold$"}));
    }

    struct ShownMenu {
        std::uint32_t id = 0;
        QRect place;
    };
    // Clicks the tray icon and waits for the tray menu: the app's window that shows after the
    // click and does not cover the icon. Nothing when no menu showed.
    std::optional<ShownMenu> clickForTrayMenu(std::uint32_t icon) {
        const auto iconPlace = geometryOf(icon);
        const auto before = visibleAppWindows();
        if (!iconPlace || !session->observe({"xdotool", "mousemove", "--window",
                                             std::to_string(icon), "6", "6", "click", "1"}))
            return std::nullopt;
        std::optional<ShownMenu> menu;
        X11Session::waitUntil([&] {
            for (const auto id : visibleAppWindows())
                if (std::ranges::find(before, id) == before.end())
                    if (const auto place = geometryOf(id);
                        place && !place->intersects(*iconPlace) && place->height() > 60)
                        menu = ShownMenu{id, *place};
            return menu.has_value();
        });
        return menu;
    }
    // Closes the open menu `menu` with Escape, which it takes from whatever window has the focus.
    bool closeWithEscape(const ShownMenu& menu) {
        return session->observe({"xdotool", "key", "Escape"}) &&
               X11Session::waitUntil([&] { return !isViewable(menu.id); });
    }

    // The screen's pixels in `area` (root coordinates) as the X server shows them, row by row,
    // each 0xRRGGBB; none when they cannot be read.
    std::vector<std::uint32_t> screenPixels(const QRect& area) const {
        std::vector<std::uint32_t> found;
        auto* connection = xcb_connect(session->display().c_str(), nullptr);
        if (!xcb_connection_has_error(connection)) {
            const auto root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
            auto* reply =
                xcb_get_image_reply(connection,
                                    xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root,
                                                  static_cast<std::int16_t>(area.x()),
                                                  static_cast<std::int16_t>(area.y()),
                                                  static_cast<std::uint16_t>(area.width()),
                                                  static_cast<std::uint16_t>(area.height()), ~0u),
                                    nullptr);
            const auto count = static_cast<std::size_t>(area.width() * area.height());
            if (reply && reply->depth == 24 &&
                static_cast<std::size_t>(xcb_get_image_data_length(reply)) >= 4 * count) {
                const auto* pixels =
                    reinterpret_cast<const std::uint32_t*>(xcb_get_image_data(reply));
                for (std::size_t index = 0; index < count; ++index)
                    found.push_back(pixels[index] & 0xFFFFFF);
            }
            std::free(reply);
        }
        xcb_disconnect(connection);
        return found;
    }

    // Whether a compositing manager owns the screen's _NET_WM_CM_S0 selection.
    bool compositorRuns() const {
        auto* connection = xcb_connect(session->display().c_str(), nullptr);
        bool owned = false;
        if (!xcb_connection_has_error(connection)) {
            constexpr std::string_view name = "_NET_WM_CM_S0";
            auto* atom = xcb_intern_atom_reply(
                connection,
                xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()),
                                name.data()),
                nullptr);
            auto* owner =
                atom ? xcb_get_selection_owner_reply(
                           connection, xcb_get_selection_owner(connection, atom->atom), nullptr)
                     : nullptr;
            owned = owner && owner->owner != XCB_WINDOW_NONE;
            std::free(owner);
            std::free(atom);
        }
        xcb_disconnect(connection);
        return owned;
    }

    // Saves the client's windows as "Work" through the app model, as a user did in an earlier
    // run, with the setup guide already skipped and the restore animation on or off.
    void saveWorkSetup(bool restoreAnimation = false) {
        QtMonotonicClock clock;
        // The apps installed for the user, in the data folder the program is given, as well.
        auto backend = platform::x11::X11Desktop::connect(
            clock,
            {.display = session->display(),
             .applicationFolders = {folder / "data" / "applications",
                                    X11Session::applicationFolder(), "/usr/share/applications"},
             .locale = "C"});
        ASSERT_TRUE(backend);
        WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, backend.get());
        std::filesystem::create_directories(folder / "config" / "wynfold");
        auto defaults = UserDefaults::persistent("app.wynfold", folder / "config" / "wynfold");
        WynfoldModel model(WynfoldModel::Environment{.backend = *backend,
                                                     .backendName = "X11/EWMH",
                                                     .dataFolder = folder / "data" / "Vantrel",
                                                     .defaults = defaults,
                                                     .operatingSystem = "X11 test session"});
        model.guide().deferOnboarding();
        ASSERT_FALSE(model.guide().onboarding().isPresented())
            << model.guide().onboardingError().value_or("");
        model.preferences().setShowRestoreAnimation(restoreAnimation);
        const auto saved = model.library().saveSetup("Work");
        ASSERT_TRUE(saved) << saved.error();
    }
};

TEST_F(AppEndToEnd, TheTrayMenuRestoresASetupShowsTheWindowAndQuits) {
    ASSERT_TRUE(startTray());
    const auto client = session->openClient({"--title", "Notes", "--geometry", "500x400+100+120",
                                             "--window", "--title", "Mail", "--geometry",
                                             "600x420+1400+200", "--desktop", "1"});
    ASSERT_TRUE(client);
    const auto notes = client->windows[0];
    saveWorkSetup();
    // The app writes its report when a restore has ended.
    const auto report = folder / "data" / "Vantrel" / "latest-check.json";
    std::filesystem::remove(report);
    ASSERT_TRUE(session->observe({"wmctrl", "-i", "-r", std::to_string(notes), "-t", "2"}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->window(notes)->workspace == 2; }));

    const auto window = startApp();
    ASSERT_TRUE(window) << "the main window shows";
    const auto icon = trayIcon();
    ASSERT_TRUE(icon) << "the tray icon shows";

    // The menu opens above the panel at the bottom, not over the icon, wherever the click was.
    const auto shownBefore =
        ids(session->observe({"xdotool", "search", "--onlyvisible", "--classname", "^wynfold$"}));
    ASSERT_TRUE(session->observe(
        {"xdotool", "mousemove", "--window", std::to_string(*icon), "6", "6", "click", "3"}));
    std::optional<QRect> menu;
    ASSERT_TRUE(X11Session::waitUntil([&] {
        for (const auto id : ids(session->observe(
                 {"xdotool", "search", "--onlyvisible", "--classname", "^wynfold$"})))
            if (std::ranges::find(shownBefore, id) == shownBefore.end())
                menu = geometryOf(id);
        return menu.has_value();
    })) << "the tray menu opens";
    const auto iconPlace = geometryOf(*icon);
    ASSERT_TRUE(iconPlace);
    EXPECT_LE(menu->y() + menu->height(), iconPlace->y())
        << "menu at " << menu->y() << "+" << menu->height() << ", icon at " << iconPlace->y();
    EXPECT_LE(std::abs(menu->x() - iconPlace->x()), menu->width()) << "beside the icon";
    ASSERT_TRUE(session->observe({"xdotool", "key", "Escape"}));
    std::this_thread::sleep_for(300ms);

    // Rows: "Open Wynfold", then the setup "Work".
    ASSERT_TRUE(chooseTrayRow(*icon, 2));
    EXPECT_TRUE(X11Session::waitUntil([&] { return session->window(notes)->workspace == 0; }))
        << "restoring “Work” from the tray put Notes back on its Desktop";
    ASSERT_TRUE(X11Session::waitUntil([&] { return std::filesystem::exists(report); }))
        << "the restore ends";

    ASSERT_TRUE(session->observe({"wmctrl", "-i", "-c", std::to_string(*window)}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return !mainWindowListed(); }))
        << session->observe({"wmctrl", "-l"}).value_or("");
    EXPECT_TRUE(trayIcon()) << "with a tray the app stays when its window closes";
    ASSERT_TRUE(chooseTrayRow(*icon, 1));
    EXPECT_TRUE(X11Session::waitUntil([&] { return mainWindowListed(); }))
        << "“Open Wynfold” shows the window again";

    ASSERT_TRUE(chooseTrayRow(*icon, -1));
    EXPECT_TRUE(X11Session::waitUntil([&] { return !mainWindowListed() && appWindows().empty(); }))
        << "“Quit Wynfold” ends the app, tray icon and all";
}

// How much lighter the lighter of two colours (0xRRGGBB) is, as the accessibility guidelines
// measure contrast.
double contrastOf(std::uint32_t first, std::uint32_t second) {
    const auto luminance = [](std::uint32_t color) {
        const auto channel = [](std::uint32_t value) {
            const double level = value / 255.0;
            return level <= 0.04045 ? level / 12.92 : std::pow((level + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel((color >> 16) & 0xFF) + 0.7152 * channel((color >> 8) & 0xFF) +
               0.0722 * channel(color & 0xFF);
    };
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// A restore that reopens three terminals, each its own xterm process, and then waits for an app
// that starts but shows no window again (its entry runs a program that only watches the
// display): the tray menu, opened as the restore begins, stays open while the restore maps,
// moves and activates the terminals; each click opens it while the restore waits; its "Stop
// restore" stops the restore.
TEST_F(AppEndToEnd, TheTrayMenuFollowsARestoreThatActivatesWindowsAndStopsIt) {
    ASSERT_TRUE(startTray());
    for (int index = 0; index < 3; ++index) {
        const auto id =
            session->openProgram({"xterm", "-T", "Term-" + std::to_string(index + 1), "-geometry",
                                  "60x12+" + std::to_string(80 + 320 * index) + "+80"},
                                 "XTerm");
        ASSERT_TRUE(id);
        ASSERT_TRUE(session->observe(
            {"wmctrl", "-i", "-r", std::to_string(*id), "-t", std::to_string(index + 1)}));
    }
    const auto applications = folder / "data" / "applications";
    std::filesystem::create_directories(applications);
    writeFile(applications / "wynfold-quiet-test.desktop",
              "[Desktop Entry]\nType=Application\nName=Quiet test\n"
              "Exec=xprop -spy -root _NET_ACTIVE_WINDOW\nStartupWMClass=QuietTest\n");
    const auto quiet =
        session->openClient({"--class", "quiet,QuietTest", "--title", "Quiet 1", "--window",
                             "--class", "quiet,QuietTest", "--title", "Quiet 2"});
    ASSERT_TRUE(quiet);
    saveWorkSetup();
    const auto saved = [&](const std::string& prefix) {
        std::vector<ObservedWindow> found;
        for (const auto& listed : session->windows())
            if (listed.title.starts_with(prefix))
                found.push_back(listed);
        return found;
    };
    for (const auto& terminal : saved("Term-"))
        ASSERT_TRUE(session->observe({"wmctrl", "-i", "-c", std::to_string(terminal.id)}));
    ::kill(quiet->pid, SIGTERM);
    ASSERT_TRUE(
        X11Session::waitUntil([&] { return saved("Term-").empty() && saved("Quiet").empty(); }));
    const auto report = folder / "data" / "Vantrel" / "latest-check.json";
    std::filesystem::remove(report);
    ASSERT_TRUE(startApp());
    const auto icon = trayIcon();
    ASSERT_TRUE(icon);

    // Rows: "Open Wynfold", then the setup "Work".
    ASSERT_TRUE(chooseTrayRow(*icon, 2));
    const auto open = clickForTrayMenu(*icon);
    ASSERT_TRUE(open) << "the menu opens as the restore begins";
    const auto restored = [&] {
        const auto terminals = saved("Term-");
        return terminals.size() == 3 && std::ranges::all_of(terminals, [](const auto& terminal) {
                   return terminal.workspace == std::stoi(terminal.title.substr(5));
               });
    };
    ASSERT_TRUE(X11Session::waitUntil(restored)) << session->observe({"wmctrl", "-l"}).value_or("");
    EXPECT_TRUE(isViewable(open->id))
        << "still open after the restore reopened, moved and activated the terminals";
    ASSERT_FALSE(std::filesystem::exists(report)) << "the restore waits for the quiet app";
    ASSERT_TRUE(closeWithEscape(*open));

    for (int click = 1; click <= 3; ++click) {
        const auto menu = clickForTrayMenu(*icon);
        ASSERT_TRUE(menu) << "click " << click << " while the restore runs";
        ASSERT_TRUE(closeWithEscape(*menu));
    }
    // Rows: "Open Wynfold", "Applying “Work”…", its progress line (plain text), "Stop restore".
    ASSERT_TRUE(clickForTrayMenu(*icon));
    ASSERT_TRUE(
        session->observe({"xdotool", "key", "--delay", "60", "Down", "Down", "Down", "Return"}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return std::filesystem::exists(report); }))
        << "the restore ends";
    EXPECT_NE(readFile(report).find("Restore stopped: Work"), std::string::npos);
}

// The panel is dark while the desktop's scheme is light (no settings portal answers here, and
// Qt's palette is light): the icon is drawn for the panel it stands on.
TEST_F(AppEndToEnd, TheTrayIconReadsOnAPanelDarkerThanTheDesktopsScheme) {
    ASSERT_TRUE(
        session
            ->openProgram({"trayer", "--edge", "bottom", "--height", "24", "--widthtype", "request",
                           "--transparent", "true", "--alpha", "0", "--tint", "0x202020"},
                          "trayer")
            .has_value());
    ASSERT_TRUE(startApp());
    const auto icon = trayIcon();
    ASSERT_TRUE(icon);
    // The panel is the colour most of the icon's square shows; the mark is what stands out most.
    double reads = 0;
    EXPECT_TRUE(X11Session::waitUntil([&] {
        const auto place = geometryOf(*icon);
        const auto pixels = place ? screenPixels(*place) : std::vector<std::uint32_t>();
        if (pixels.empty())
            return false;
        std::map<std::uint32_t, int> counts;
        for (const auto pixel : pixels)
            ++counts[pixel];
        const auto panel = std::ranges::max_element(counts, {}, [](const auto& entry) {
                               return entry.second;
                           })->first;
        reads = 0;
        for (const auto pixel : pixels)
            reads = std::max(reads, contrastOf(pixel, panel));
        return reads >= 3;
    })) << "the mark reads at "
        << reads << ":1 on the panel";
}

// A panel along the left side whose icon stands at its top: the menu opens beside the panel,
// where the work area begins, not below the icon over the panel.
TEST_F(AppEndToEnd, TheTrayMenuOpensBesideASidePanelWhoseIconIsAtItsTop) {
    ASSERT_TRUE(
        session
            ->openProgram({"trayer", "--edge", "left", "--align", "left", "--widthtype", "percent",
                           "--width", "100", "--height", "30", "--SetPartialStrut", "true"},
                          "trayer")
            .has_value());
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto area = session->observe({"xprop", "-root", "_NET_WORKAREA"});
        return area && area->find("= 30, 0,") != std::string::npos;
    })) << "the panel keeps windows off its strip";
    ASSERT_TRUE(startApp());
    const auto icon = trayIcon();
    ASSERT_TRUE(icon);
    const auto iconPlace = geometryOf(*icon);
    ASSERT_TRUE(iconPlace);
    ASSERT_LT(iconPlace->y(), 30) << "at the top of the panel";

    const auto menu = clickForTrayMenu(*icon);
    ASSERT_TRUE(menu);
    EXPECT_GE(menu->place.x(), 30) << "beside the panel, at " << menu->place.x();
    EXPECT_LE(std::abs(menu->place.y() - iconPlace->y()), 2) << "level with the icon";
    EXPECT_TRUE(closeWithEscape(*menu));
}

// xfwm4 composites as the app starts, so that its menus are made translucent the first time they
// open; then its compositing is turned off, as a user turns it off in its settings. Menus opened
// since show, at their rounded corners, what was there before they opened: no black corners.
TEST_F(AppEndToEnd, MenusOpenedAfterTheCompositorStoppedShowWhatLiesBeneathTheirCorners) {
    session->stopWindowManager();
    // xfwm4 reads its settings over a session bus: the test's own, which ends after xfwm4 (a bus
    // of dbus-run-session's would outlive the test when xfwm4 is stopped by a kill).
    const auto bus = PrivateSessionBus::start({{"DISPLAY", session->display()}});
    ASSERT_TRUE(bus) << PrivateSessionBus::problem();
    const std::map<std::string, std::string> environment{
        {"DISPLAY", session->display()},
        {"XDG_CONFIG_HOME", (folder / "window-manager").string()},
        {"DBUS_SESSION_BUS_ADDRESS", bus->address()}};
    const auto composing = ChildProcess::start({"xfwm4", "--compositor=on"}, environment,
                                               ChildProcess::Errors::dropped);
    ASSERT_TRUE(composing);
    ASSERT_TRUE(X11Session::waitUntil([&] { return compositorRuns(); })) << "xfwm4 composites";
    ASSERT_TRUE(startTray());
    const auto window = startApp();
    ASSERT_TRUE(window);
    const auto icon = trayIcon();
    ASSERT_TRUE(icon);

    // The tray's menu and the main window's Setup menu, where each opens.
    const auto openSetupMenu = [&]() -> std::optional<ShownMenu> {
        // A window manager that has just started lists the windows it manages a while later.
        std::optional<std::uint32_t> main;
        if (!X11Session::waitUntil([&] {
                main = mainWindow();
                return main.has_value();
            }) ||
            !session->observe({"xdotool", "windowactivate", std::to_string(*main)}) ||
            !X11Session::waitUntil([&] { return activeWindow() == main; }))
            return std::nullopt;
        const auto before = visibleAppWindows();
        if (!session->observe({"xdotool", "key", "alt+s"}))
            return std::nullopt;
        std::optional<ShownMenu> menu;
        X11Session::waitUntil([&] {
            for (const auto id : visibleAppWindows())
                if (std::ranges::find(before, id) == before.end())
                    if (const auto place = geometryOf(id); place && place->height() > 60)
                        menu = ShownMenu{id, *place};
            return menu.has_value();
        });
        return menu;
    };
    const auto tray = clickForTrayMenu(*icon);
    ASSERT_TRUE(tray);
    ASSERT_TRUE(closeWithEscape(*tray));
    const auto setup = openSetupMenu();
    ASSERT_TRUE(setup);
    ASSERT_TRUE(closeWithEscape(*setup));

    const auto plain = ChildProcess::start({"xfwm4", "--replace", "--compositor=off"}, environment,
                                           ChildProcess::Errors::dropped);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto named = session->observe({"wmctrl", "-m"});
        return !compositorRuns() && named && named->find("Xfwm4") != std::string::npos;
    })) << "xfwm4 runs again without compositing";
    ASSERT_TRUE(session->observe({"xsetroot", "-solid", "#3366aa"}));

    // The outermost pixel of each corner of `place`.
    const auto corners = [&](const QRect& place) {
        std::vector<std::uint32_t> found;
        for (const auto& corner :
             {place.topLeft(), place.topRight(), place.bottomLeft(), place.bottomRight()})
            for (const auto pixel : screenPixels(QRect(corner, QSize(1, 1))))
                found.push_back(pixel);
        return found;
    };
    // Each shows at its corners what lies there once it has closed again.
    const auto expectCornersShowWhatLiesBeneath =
        [&](const std::function<std::optional<ShownMenu>()>& show, const char* which) {
            const auto menu = show();
            ASSERT_TRUE(menu) << which;
            const auto shown = corners(menu->place);
            ASSERT_TRUE(closeWithEscape(*menu));
            EXPECT_TRUE(X11Session::waitUntil([&] { return corners(menu->place) == shown; }))
                << which;
        };
    expectCornersShowWhatLiesBeneath([&] { return clickForTrayMenu(*icon); }, "the tray's menu");
    expectCornersShowWhatLiesBeneath(openSetupMenu, "the main window's Setup menu");
}

TEST_F(AppEndToEnd, ASecondStartBringsTheFirstWindowForwardAndSaysSo) {
    const auto window = startApp();
    ASSERT_TRUE(window);
    ASSERT_TRUE(session->observe({"xdotool", "windowminimize", std::to_string(*window)}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return !isViewable(*window); }));
    startAgainAndExpectTheWindowInFront();
    EXPECT_TRUE(X11Session::waitUntil([&] { return isViewable(*window); }));
}

TEST_F(AppEndToEnd, ASecondStartSwitchesToTheWorkspaceOfTheWindowAndActivatesIt) {
    const auto window = startApp();
    ASSERT_TRUE(window);
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->window(*window)->workspace == 0; }));
    // The user went to workspace 3 and types in a terminal there: its last key press is the
    // user's latest action, which the window manager guards against focus stealing.
    ASSERT_TRUE(session->observe({"wmctrl", "-s", "2"}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->workspaceState().second == 2; }));
    const auto terminal = session->openProgram({"xterm", "-geometry", "80x24+100+100"}, "XTerm");
    ASSERT_TRUE(terminal);
    ASSERT_TRUE(X11Session::waitUntil([&] { return activeWindow() == *terminal; }));
    ASSERT_TRUE(session->observe({"xdotool", "type", "ls"}));
    ASSERT_TRUE(session->observe({"xdotool", "key", "Return"}));

    startAgainAndExpectTheWindowInFront();
    // As a pager does: the user is taken to the window's workspace, where it stays, and it is
    // active there.
    EXPECT_EQ(session->window(*window)->workspace, 0) << "the window is not moved";
    EXPECT_EQ(session->workspaceState().second, 0);
    EXPECT_EQ(activeWindow(), *window);
    EXPECT_TRUE(isViewable(*window));
}

TEST_F(AppEndToEnd, TenStartsAtOnceRunOneAppAndAnswerEveryOtherOneTruly) {
    std::vector<std::unique_ptr<ChildProcess>> starts;
    for (int start = 0; start < 10; ++start) {
        starts.push_back(startWithOutput());
        ASSERT_TRUE(starts.back());
    }

    // Nine end once the one that runs has answered them, however long its start takes.
    const auto ended = [&] {
        return std::count_if(starts.begin(), starts.end(),
                             [](const auto& start) { return start->waitForExit(0ms).has_value(); });
    };
    ASSERT_TRUE(X11Session::waitUntil([&] { return ended() == 9; }, 2 * patience))
        << ended() << " of the ten starts ended";
    for (auto& start : starts) {
        if (!start->waitForExit(0ms))
            continue;
        EXPECT_EQ(start->readAll(patience),
                  "Wynfold is already running. Its window is in front now.\n");
        EXPECT_EQ(start->waitForExit(0ms), 0);
    }
    EXPECT_TRUE(X11Session::waitUntil([&] { return mainWindowListed(); }))
        << "the one that runs shows its window";
    EXPECT_EQ(appWindowsListed(), 1u);
    EXPECT_EQ(ended(), 9) << "and keeps running";
}

// The temporary files a write of setups.json left in `data`.
std::vector<std::string> setupsWritesLeft(const std::filesystem::path& data) {
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        const auto name = entry.path().filename().string();
        if (name.starts_with(".setups.json.") && name.ends_with(".tmp"))
            left.push_back(name);
    }
    return left;
}

// Starts the app with "Work" (the client's Notes, moved to another workspace) and "Zz archive",
// whose window's title of `archiveBytes` makes the file large, saved, restores "Work" from the
// tray, and answers the app once the restore has begun `write` writes of setups.json: the first
// writes Work's screen destinations, before the moves, the second Notes's match, beside them.
// Nothing when it did not get that far.
std::unique_ptr<ChildProcess> startAndRestoreUntilItWrites(AppEndToEnd& test,
                                                           std::size_t archiveBytes, int write) {
    const auto stopped = [](const char* step) {
        ADD_FAILURE() << step;
        return nullptr;
    };
    auto& session = *test.session;
    if (!test.startTray())
        return stopped("the tray host starts");
    const auto client = session.openClient({"--title", "Notes", "--geometry", "500x400+100+120"});
    if (!client)
        return stopped("the client opens its window");
    const auto notes = client->windows[0];
    test.saveWorkSetup();
    // Another setup makes the file large, so that its write takes a while.
    const auto data = test.folder / "data" / "Vantrel";
    auto setups = nlohmann::json::parse(readFile(data / "setups.json"));
    if (!setups.is_array() || setups.size() != 1)
        return stopped("Work is saved alone");
    auto archive = setups[0];
    archive["id"] = "8D1C4B8E-0D5A-4E57-9E61-6B0F3A7C2E11";
    archive["name"] = "Zz archive";
    for (auto& assignment : archive["assignments"]) {
        assignment.erase("lastMatchedWindow");
        assignment["windowTitle"] = std::string(archiveBytes, 'a');
    }
    setups.push_back(archive);
    // Notes had another title when Work was saved: the restore takes it by the window it last
    // matched and writes its title now.
    for (auto& assignment : setups[0]["assignments"])
        assignment["windowTitle"] = "Notes (draft)";
    writeFile(data / "setups.json", setups.dump());
    if (!session.observe({"wmctrl", "-i", "-r", std::to_string(notes), "-t", "2"}) ||
        !X11Session::waitUntil([&] { return session.window(notes)->workspace == 2; }))
        return stopped("Notes moves to another workspace");
    // What a restore cut short leaves in memory at the end is not what these tests are about:
    // the exit status says how the app ended.
    auto app = test.startWithOutput({{"LSAN_OPTIONS", "detect_leaks=0"}});
    if (!app || !X11Session::waitUntil([&] { return test.mainWindowListed(); }))
        return stopped("the app shows its window");
    const auto icon = test.trayIcon();
    if (!icon)
        return stopped("the tray icon shows");

    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, data.c_str(), IN_CREATE) < 0)
        return stopped("the data folder is watched");
    // Rows: "Open Wynfold", then the setup "Work".
    int begun = 0;
    if (test.chooseTrayRow(*icon, 2)) {
        pollfd readable{.fd = watch, .events = POLLIN, .revents = 0};
        while (begun < write && ::poll(&readable, 1, static_cast<int>(patience.count())) == 1) {
            alignas(inotify_event) char events[4096];
            const auto count = ::read(watch, events, sizeof events);
            for (auto at = events; count > 0 && at < events + count;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0 && std::string_view(event->name).starts_with(".setups.json."))
                    ++begun;
                at += sizeof(inotify_event) + event->len;
            }
        }
    }
    ::close(watch);
    if (begun < write)
        return stopped("the restore writes setups.json as often as expected");
    return app;
}

// The app ended while its restore wrote setups.json: it ended as by Quit, with the write
// finished, nothing left beside the file, and every setup in it.
void expectTheWriteFinished(AppEndToEnd& test, ChildProcess& app) {
    const auto data = test.folder / "data" / "Vantrel";
    // Its messages are read as it ends, so that a full pipe never holds it.
    const auto said = app.readAll(patience);
    EXPECT_EQ(app.waitForExit(patience), 0)
        << "ended as by Quit, not cut short: " << said.value_or("");
    EXPECT_EQ(setupsWritesLeft(data), std::vector<std::string>());
    const auto written = nlohmann::json::parse(readFile(data / "setups.json"), nullptr, false);
    ASSERT_TRUE(written.is_array()) << "setups.json is whole";
    EXPECT_EQ(written.size(), 2u);
}

TEST_F(AppEndToEnd, AnEndAskedForDuringARestoresWriteLetsTheWriteFinish) {
    // A logout or `kill` while a restore writes setups.json ends the app as Quit does.
    const auto app = startAndRestoreUntilItWrites(*this, 8 << 20, 1);
    ASSERT_TRUE(app);
    ::kill(app->pid(), SIGTERM);
    expectTheWriteFinished(*this, *app);
}

TEST_F(AppEndToEnd, TheXServerEndingDuringARestoresWriteLetsTheWriteFinish) {
    // The display gone while a restore writes setups.json beside its moves (a crash of the X
    // server, the end of the login) ends the app as Quit does too. Qt ends the process the moment
    // it has said so: the file is large enough that its write is still under way then.
    const auto app = startAndRestoreUntilItWrites(*this, 24 << 20, 2);
    ASSERT_TRUE(app);
    session->killServer();
    expectTheWriteFinished(*this, *app);
}

// What may stand where the lock file goes: none of it holds anything of the user's.
enum class LockFileForm { readOnly, folder, symbolicLink, fifo };

std::string nameOf(LockFileForm form) {
    switch (form) {
    case LockFileForm::readOnly:
        return "ReadOnly";
    case LockFileForm::folder:
        return "Folder";
    case LockFileForm::symbolicLink:
        return "SymbolicLink";
    case LockFileForm::fifo:
        return "Fifo";
    }
    return "Unknown";
}

void PrintTo(LockFileForm form, std::ostream* out) {
    *out << nameOf(form);
}

struct UnusableLockFile : AppEndToEnd, ::testing::WithParamInterface<LockFileForm> {};

TEST_P(UnusableLockFile, IsReplacedAndTheSecondStartBringsTheFirstWindowForward) {
    const auto data = folder / "data" / "Vantrel";
    const auto lock = data / ".instance.lock";
    std::filesystem::create_directories(data);
    switch (GetParam()) {
    case LockFileForm::readOnly:
        writeFile(lock, "");
        std::filesystem::permissions(lock, std::filesystem::perms::owner_read);
        break;
    case LockFileForm::folder:
        std::filesystem::create_directory(lock);
        break;
    case LockFileForm::symbolicLink:
        std::filesystem::create_symlink(folder / "elsewhere", lock);
        break;
    case LockFileForm::fifo:
        ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
        break;
    }

    const auto window = startApp();
    ASSERT_TRUE(window) << "the first start runs";
    auto again = startWithOutput();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->readAll(patience),
              "Wynfold is already running. Its window is in front now.\n");
    EXPECT_EQ(again->waitForExit(patience), 0);
    EXPECT_EQ(appWindowsListed(), 1u) << "one app runs";
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lock)));
}

INSTANTIATE_TEST_SUITE_P(Every, UnusableLockFile,
                         ::testing::Values(LockFileForm::readOnly, LockFileForm::folder,
                                           LockFileForm::symbolicLink, LockFileForm::fifo),
                         [](const auto& info) { return nameOf(info.param); });

TEST_F(AppEndToEnd, WithoutATrayTheAppRunsFromItsWindowAndClosingItQuits) {
    const auto window = startApp();
    ASSERT_TRUE(window) << "the app starts without a tray host";
    ASSERT_TRUE(session->observe({"wmctrl", "-i", "-c", std::to_string(*window)}));
    EXPECT_TRUE(X11Session::waitUntil([&] { return !session->window(*window); }));
    EXPECT_TRUE(appWindows().empty()) << "nothing of the app is left";
}

TEST_F(AppEndToEnd, TheSimulatedDesktopsWindowNamesTheAppOnce) {
    auto command = program();
    std::ranges::replace(command, std::string("WYNFOLD_BACKEND=x11"),
                         std::string("WYNFOLD_BACKEND=simulated"));
    makeRuntimeFolder();
    const auto window = session->openProgram(command, "^Wynfold$");
    ASSERT_TRUE(window);
    // The window manager shows the title the toolkit made of the window's and the app's name.
    std::string title;
    EXPECT_TRUE(X11Session::waitUntil([&] {
        const auto listed = session->window(*window);
        title = listed ? listed->title : "";
        return title == "Simulated desktop — Wynfold";
    })) << title;
}

// The overlay's panels as the window manager and the X server see them: their windows, whether
// each is on every workspace and above others, and what the pointer finds over them.
struct OverlayPanelFacts {
    std::uint32_t id = 0;
    std::string geometry; // "WIDTHxHEIGHT+X+Y", root coordinates
    std::string desktop;  // _NET_WM_DESKTOP
    std::string state;    // _NET_WM_STATE
};

TEST_F(AppEndToEnd, ARestoreShowsOneClickThroughPanelPerMonitorUntilShortlyAfterItEnds) {
    ASSERT_TRUE(startTray());
    const auto client =
        session->openClient({"--title", "Notes", "--geometry", "500x400+100+120", "--window",
                             "--title", "Mail", "--geometry", "600x420+1400+200"});
    ASSERT_TRUE(client);
    const auto notes = client->windows[0];
    saveWorkSetup(true);
    const auto report = folder / "data" / "Vantrel" / "latest-check.json";
    std::filesystem::remove(report);
    ASSERT_TRUE(session->observe({"wmctrl", "-i", "-r", std::to_string(notes), "-t", "2"}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->window(notes)->workspace == 2; }));
    ASSERT_TRUE(startApp());
    const auto icon = trayIcon();
    ASSERT_TRUE(icon);

    const auto panels = [&] {
        std::vector<std::uint32_t> shown;
        for (const auto id :
             ids(session->observe({"xdotool", "search", "--name", "^Wynfold restore progress$"})))
            if (isViewable(id))
                shown.push_back(id);
        return shown;
    };
    const auto facts = [&](std::uint32_t id) {
        OverlayPanelFacts found{.id = id};
        const auto info = session->observe({"xdotool", "getwindowgeometry", std::to_string(id)});
        const auto position = info ? info->find("Position: ") : std::string::npos;
        const auto size = info ? info->find("Geometry: ") : std::string::npos;
        int x = 0, y = 0, width = 0, height = 0;
        if (position != std::string::npos && size != std::string::npos &&
            std::sscanf(info->c_str() + position + 10, "%d,%d", &x, &y) == 2 &&
            std::sscanf(info->c_str() + size + 10, "%dx%d", &width, &height) == 2)
            found.geometry = std::to_string(width) + "x" + std::to_string(height) + "+" +
                             std::to_string(x) + "+" + std::to_string(y);
        found.desktop =
            session->observe({"xprop", "-id", std::to_string(id), "_NET_WM_DESKTOP"}).value_or("");
        found.state =
            session->observe({"xprop", "-id", std::to_string(id), "_NET_WM_STATE"}).value_or("");
        return found;
    };

    // Rows: "Open Wynfold", then the setup "Work".
    ASSERT_TRUE(chooseTrayRow(*icon, 2));
    std::vector<std::uint32_t> shown;
    ASSERT_TRUE(X11Session::waitUntil([&] {
        shown = panels();
        return shown.size() == 2;
    })) << "one panel per monitor while the restore runs";
    std::vector<std::string> geometries;
    for (const auto id : shown) {
        const auto panel = facts(id);
        geometries.push_back(panel.geometry);
        EXPECT_NE(panel.desktop.find("= 4294967295"), std::string::npos)
            << "on every workspace: " << panel.desktop;
        EXPECT_NE(panel.state.find("_NET_WM_STATE_ABOVE"), std::string::npos) << panel.state;
        EXPECT_NE(panel.state.find("_NET_WM_STATE_SKIP_TASKBAR"), std::string::npos) << panel.state;
    }
    std::sort(geometries.begin(), geometries.end());
    EXPECT_EQ(geometries, (std::vector<std::string>{"1024x768+1280+0", "1280x1024+0+0"}));

    // Over the card on the left monitor the pointer finds the window below, not a panel.
    ASSERT_TRUE(session->observe({"xdotool", "mousemove", "640", "512"}));
    const auto pointer = session->observe({"xdotool", "getmouselocation", "--shell"});
    ASSERT_TRUE(pointer);
    for (const auto id : shown)
        EXPECT_EQ(pointer->find("WINDOW=" + std::to_string(id) + "\n"), std::string::npos)
            << "input passes through the panels: " << *pointer;

    ASSERT_TRUE(X11Session::waitUntil([&] { return std::filesystem::exists(report); }))
        << "the restore ends";
    // The report follows the outcome; the outcome's 1.8 s hold and its fade are timed on the
    // app's clock in the overlay controller's tests. Here the panels go by themselves.
    EXPECT_TRUE(X11Session::waitUntil([&] { return panels().empty(); }))
        << "none once the outcome has been shown";
    EXPECT_EQ(session->window(notes)->workspace, 0) << "the restore itself went through";
}

} // namespace
} // namespace wynfold::testing

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
