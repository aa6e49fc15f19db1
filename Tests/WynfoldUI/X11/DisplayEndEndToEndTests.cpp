// The installed `wynfold` program left without its X server while a restore writes setups.json,
// with Qt's warnings turned off (QT_LOGGING_RULES='*.warning=false'), so that Qt ends the
// process without a word: the app ends as by Quit all the same, with the write finished,
// nothing left beside the file, and every setup in it.
#include "Platform/X11/X11Desktop.h"
#include "Support/X11Session.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "WynfoldCore/Storage/UserDefaults.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sstream>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace wynfold::testing {
namespace {

using namespace std::chrono_literals;

struct DisplayEndEndToEnd : ::testing::Test {
    TemporaryFolder folder;
    std::filesystem::path data = folder / "data" / "Vantrel";
    std::unique_ptr<X11Session> session;

    void SetUp() override {
        session = X11Session::start();
        if (!session) {
            if (X11Session::mustRun())
                FAIL() << "Xvfb cannot be started, and CI must run this test: "
                       << X11Session::unavailableReason();
            GTEST_SKIP() << "Xvfb cannot be started on this machine";
        }
        ASSERT_EQ(session->problem(), "");
    }

    // The app's windows, listed or not (its WM_CLASS is "wynfold"), `shown` only those mapped.
    std::vector<std::uint32_t> appWindows(bool shown = false) const {
        std::vector<std::string> search{"xdotool", "search"};
        if (shown)
            search.push_back("--onlyvisible");
        search.insert(search.end(), {"--classname", "^wynfold$"});
        std::vector<std::uint32_t> found;
        std::istringstream words(session->observe(search).value_or(""));
        for (std::string word; words >> word;)
            found.push_back(static_cast<std::uint32_t>(std::stoul(word)));
        return found;
    }

    // The app's icon in the tray: its small shown window inside the tray host.
    std::optional<std::uint32_t> trayIcon() const {
        std::optional<std::uint32_t> found;
        X11Session::waitUntil([&] {
            for (const auto id : appWindows(true)) {
                const auto geometry =
                    session->observe({"xdotool", "getwindowgeometry", std::to_string(id)});
                const auto at = geometry ? geometry->find("Geometry: ") : std::string::npos;
                int width = 0, height = 0;
                if (at != std::string::npos &&
                    std::sscanf(geometry->c_str() + at + 10, "%dx%d", &width, &height) == 2 &&
                    width <= 64 && height <= 64)
                    found = id;
            }
            return found.has_value();
        });
        return found;
    }

    // Saves the client's Notes as "Work" through the app model, as a user did in an earlier
    // run, with the setup guide skipped; then adds "Zz archive", whose window's title makes the
    // file large, so that its write takes a while.
    void saveWorkAndALargeSetup() {
        QtMonotonicClock clock;
        auto backend = platform::x11::X11Desktop::connect(
            clock,
            {.display = session->display(),
             .applicationFolders = {X11Session::applicationFolder(), "/usr/share/applications"},
             .locale = "C"});
        ASSERT_TRUE(backend);
        WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, backend.get());
        std::filesystem::create_directories(folder / "config" / "wynfold");
        auto defaults = UserDefaults::persistent("app.wynfold", folder / "config" / "wynfold");
        {
            WynfoldModel model(WynfoldModel::Environment{.backend = *backend,
                                                         .backendName = "X11/EWMH",
                                                         .dataFolder = data,
                                                         .defaults = defaults,
                                                         .operatingSystem = "X11 test session"});
            model.guide().deferOnboarding();
            model.preferences().setShowRestoreAnimation(false);
            const auto saved = model.library().saveSetup("Work");
            ASSERT_TRUE(saved) << saved.error();
        }
        auto setups = nlohmann::json::parse(readFile(data / "setups.json"));
        ASSERT_EQ(setups.size(), 1u);
        auto archive = setups[0];
        archive["id"] = "8D1C4B8E-0D5A-4E57-9E61-6B0F3A7C2E11";
        archive["name"] = "Zz archive";
        for (auto& assignment : archive["assignments"]) {
            assignment.erase("lastMatchedWindow");
            assignment["windowTitle"] = std::string(24 << 20, 'a');
        }
        setups.push_back(archive);
        // Notes had another title when Work was saved: the restore writes its title now.
        for (auto& assignment : setups[0]["assignments"])
            assignment["windowTitle"] = "Notes (draft)";
        writeFile(data / "setups.json", setups.dump());
    }

    // The program with its own folders and Qt's warnings off, its messages read with its output.
    std::unique_ptr<ChildProcess> startWithoutWarnings() {
        std::filesystem::create_directories(folder / "runtime");
        std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
        return ChildProcess::start(
            {"sh", "-c", std::string("exec '") + WYNFOLD_INSTALLED_PROGRAM + "' 2>&1"},
            {{"XDG_DATA_HOME", (folder / "data").string()},
             {"XDG_CONFIG_HOME", (folder / "config").string()},
             {"XDG_RUNTIME_DIR", (folder / "runtime").string()},
             {"XDG_DATA_DIRS",
              X11Session::applicationFolder().parent_path().string() + ":/usr/share"},
             {"WYNFOLD_BACKEND", "x11"},
             {"DISPLAY", session->display()},
             {"QT_LOGGING_RULES", "*.warning=false"},
             // What a process cut short leaves in memory is not what this test is about.
             {"LSAN_OPTIONS", "detect_leaks=0"}});
    }

    // Chooses the tray menu's row "Work", below "Open Wynfold", with the keyboard.
    bool chooseWorkInTheTray(std::uint32_t icon) const {
        const auto shownBefore = appWindows(true).size();
        if (!session->observe({"xdotool", "mousemove", "--window", std::to_string(icon), "6", "6",
                               "click", "3"}) ||
            !X11Session::waitUntil([&] { return appWindows(true).size() > shownBefore; }))
            return false;
        // The pointer leaves the menu, so that no row is chosen by hovering.
        std::this_thread::sleep_for(200ms);
        return session->observe({"xdotool", "mousemove", "0", "0"}) &&
               session->observe({"xdotool", "key", "--delay", "60", "Down", "Down", "Return"});
    }

    // Waits until the app has begun `count` writes of setups.json after `start`.
    bool waitForWrites(int count, const std::function<bool()>& start) const {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        if (watch < 0 || ::inotify_add_watch(watch, data.c_str(), IN_CREATE) < 0)
            return false;
        int begun = 0;
        if (start()) {
            pollfd readable{.fd = watch, .events = POLLIN, .revents = 0};
            while (begun < count && ::poll(&readable, 1, static_cast<int>(patience.count())) == 1) {
                alignas(inotify_event) char events[4096];
                const auto length = ::read(watch, events, sizeof events);
                for (auto at = events; length > 0 && at < events + length;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    if (event->len > 0 &&
                        std::string_view(event->name).starts_with(".setups.json."))
                        ++begun;
                    at += sizeof(inotify_event) + event->len;
                }
            }
        }
        ::close(watch);
        return begun >= count;
    }
};

TEST_F(DisplayEndEndToEnd, TheXServerEndingUnheardLetsARestoresWriteFinish) {
    ASSERT_TRUE(session->openProgram(
        {"trayer", "--edge", "bottom", "--height", "24", "--widthtype", "request"}, "trayer"));
    const auto client = session->openClient({"--title", "Notes", "--geometry", "500x400+100+120"});
    ASSERT_TRUE(client);
    const auto notes = client->windows[0];
    saveWorkAndALargeSetup();
    ASSERT_TRUE(session->observe({"wmctrl", "-i", "-r", std::to_string(notes), "-t", "2"}));
    ASSERT_TRUE(X11Session::waitUntil([&] { return session->window(notes)->workspace == 2; }));
    auto app = startWithoutWarnings();
    ASSERT_TRUE(app);
    ASSERT_TRUE(X11Session::waitUntil([&] {
        const auto listed = session->windows();
        return std::ranges::any_of(listed,
                                   [](const auto& window) { return window.title == "Wynfold"; });
    })) << "the app shows its window";
    const auto icon = trayIcon();
    ASSERT_TRUE(icon) << "the tray icon shows";

    // The restore writes Work's screen destinations first, then Notes's match beside its moves.
    ASSERT_TRUE(waitForWrites(2, [&] { return chooseWorkInTheTray(*icon); }))
        << "the restore writes setups.json twice";
    session->killServer();

    const auto said = app->readAll(patience);
    EXPECT_EQ(app->waitForExit(patience), 0)
        << "ended as by Quit, not cut short: " << said.value_or("");
    for (const auto& entry : std::filesystem::directory_iterator(data))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp"))
            << entry.path() << " stays beside setups.json";
    const auto setups = nlohmann::json::parse(readFile(data / "setups.json"), nullptr, false);
    ASSERT_TRUE(setups.is_array()) << "setups.json is whole";
    EXPECT_EQ(setups.size(), 2u);
}

} // namespace
} // namespace wynfold::testing
