// The X11 backend's apps on a real X server: an app opened by its desktop entry runs its Exec
// line as arguments (never through a shell), with extra arguments appended, and is known by the
// entry until it ends. A background open withholds the focus through the child's startup id, and
// a process counts as launched once it maps a window or has run 10 s without one. The Chromium
// family's entries are one app under the browser's app id. What the backend knows of a
// process is read from /proc once, however often apps and windows are asked about.
#include "Platform/Accessibility/AXNames.h"
#include "Platform/X11/ProcessFacts.h"
#include "TestSupport/TemporaryFolder.h"
#include "X11EndToEnd.h"

#include <csignal>
#include <fstream>
#include <iterator>

namespace wynfold::platform::x11 {
namespace {

struct Opened {
    std::optional<RunningApplication> app;
    std::optional<std::string> error;
    bool done = false;
};

struct X11Apps : X11EndToEnd {
    Opened open(const std::string& location, OpenConfiguration configuration) {
        Opened opened;
        desktop->workspace().openApplication(
            location, configuration,
            [&](std::optional<RunningApplication> app, std::optional<std::string> error) {
                opened = {std::move(app), std::move(error), true};
            });
        EXPECT_FALSE(opened.done) << "the completion comes later, never from inside the call";
        clock.runUntilIdle();
        EXPECT_TRUE(opened.done);
        return opened;
    }

    static std::string procFile(int pid, const std::string& name) {
        std::ifstream file("/proc/" + std::to_string(pid) + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // The process's DESKTOP_STARTUP_ID, as it was started. The launcher returns once the child
    // has begun its exec, and for a moment after that the kernel shows neither its command line
    // nor its environment: they are read once the command line is there.
    static std::optional<std::string> startupID(int pid) {
        testing::X11Session::waitUntil([&] { return !procFile(pid, "cmdline").empty(); });
        const auto environment = procFile(pid, "environ");
        const std::string name = "DESKTOP_STARTUP_ID=";
        for (std::size_t start = 0; start < environment.size();) {
            const auto end = environment.find('\0', start);
            const auto variable = environment.substr(start, end - start);
            if (variable.starts_with(name))
                return variable.substr(name.size());
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return std::nullopt;
    }

    // The startup id once the process has it: between the fork and the exec of the program,
    // and while a script replaces itself with its last command, the environment reads as the
    // parent's or empty.
    static std::optional<std::string> awaitedStartupID(int pid) {
        std::optional<std::string> id;
        testing::X11Session::waitUntil([&] { return (id = startupID(pid)).has_value(); });
        return id;
    }

    // The title of the first window the process shows.
    std::optional<std::string> windowTitle(int pid) {
        std::optional<std::string> title;
        testing::X11Session::waitUntil([&] {
            for (const auto& window : session->windows())
                if (window.pid == pid)
                    title = window.title;
            return title.has_value();
        });
        return title;
    }
};

TEST_F(X11Apps, AnEntryOpensItsAppWithArgumentsAndNoShell) {
    const auto location = desktop->workspace().urlForApplication("wynfold-test-client");
    ASSERT_TRUE(location);
    EXPECT_EQ(*location,
              (testing::X11Session::applicationFolder() / "wynfold-test-client.desktop").string());
    EXPECT_EQ(desktop->workspace().bundleIdentifier(*location), "wynfold-test-client");

    const std::string hostile = "Notes; touch opened-by-a-shell $(id) `id`";
    const auto opened = open(*location, {.arguments = {"--title", hostile}});
    ASSERT_TRUE(opened.app) << opened.error.value_or("");
    EXPECT_EQ(opened.app->bundleID, "wynfold-test-client");
    EXPECT_EQ(opened.app->localizedName, "Wynfold Test Client");
    EXPECT_EQ(windowTitle(opened.app->pid), hostile)
        << "the extra arguments reach the app as they are";
    EXPECT_FALSE(std::filesystem::exists("opened-by-a-shell"));

    const auto again = open(*location, {});
    ASSERT_TRUE(again.app);
    EXPECT_EQ(again.app->pid, opened.app->pid) << "a running app is brought forward, not reopened";
    const auto another = open(*location, {.createsNewApplicationInstance = true});
    ASSERT_TRUE(another.app);
    EXPECT_NE(another.app->pid, opened.app->pid);
    EXPECT_EQ(windowTitle(another.app->pid), "Opened from its entry");

    kill(opened.app->pid, SIGTERM);
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        const auto ended = desktop->workspace().runningApplication(opened.app->pid);
        return ended && ended->isTerminated;
    }));
    EXPECT_EQ(open("/nowhere/missing.desktop", {}).error, "The application can’t be found.");
}

TEST_F(X11Apps, ABackgroundOpenWithholdsFocusAndAWindowlessProcessLaunchesWithinTenSeconds) {
    wynfold::testing::TemporaryFolder folder;
    const auto quiet = (folder / "quiet.desktop").string();
    std::ofstream(quiet) << "[Desktop Entry]\nType=Application\nName=Quiet\nExec=sleep 60\n";

    // The virtual clock stood still while the session started; it catches up with the real
    // date, against which the process's start time is read.
    clock.advance(std::chrono::milliseconds(
        static_cast<std::int64_t>(Date::now().secondsSince(clock.date()) * 1000)));
    const auto opened = open(quiet, {.activates = false});
    ASSERT_TRUE(opened.app) << opened.error.value_or("");
    const auto id = awaitedStartupID(opened.app->pid);
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->ends_with("_TIME0")) << *id;
    EXPECT_FALSE(opened.app->isFinishedLaunching) << "no window yet";
    // The start time from /proc is exact to a second.
    clock.advance(std::chrono::seconds(8));
    EXPECT_FALSE(desktop->workspace().runningApplication(opened.app->pid)->isFinishedLaunching);
    clock.advance(std::chrono::seconds(4));
    EXPECT_TRUE(desktop->workspace().runningApplication(opened.app->pid)->isFinishedLaunching);

    // Running without a window, it is asked for one by starting its entry again.
    const auto again = open(quiet, {.activates = false});
    ASSERT_TRUE(again.app);
    EXPECT_NE(again.app->pid, opened.app->pid);
    const auto againID = awaitedStartupID(again.app->pid);
    ASSERT_TRUE(againID);
    EXPECT_NE(againID, id) << "each start has an id of its own";

    const auto client = open(*desktop->workspace().urlForApplication("wynfold-test-client"), {});
    ASSERT_TRUE(client.app);
    EXPECT_FALSE(startupID(client.app->pid)) << "a foreground open leaves the focus to the user";
    ASSERT_TRUE(windowTitle(client.app->pid));
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        return desktop->workspace().runningApplication(client.app->pid)->isFinishedLaunching;
    })) << "it mapped a window";
    for (const auto pid : {opened.app->pid, again.app->pid, client.app->pid})
        kill(pid, SIGTERM);
}

TEST_F(X11Apps, QuestionsAboutAppsAndWindowsReadEachProcessOnce) {
    std::vector<testing::TestClient> clients;
    const auto openApp = [&](int index) {
        const auto name = std::to_string(index);
        auto client = session->openClient(
            {"--title", "App " + name, "--class", "app-" + name + ",App" + name});
        ASSERT_TRUE(client);
        clients.push_back(*client);
    };
    for (int index = 0; index < 3; ++index)
        openApp(index);
    // What the engine asks about apps and windows, many times a window during a restore.
    const auto ask = [&] {
        auto& workspace = desktop->workspace();
        auto& windowList = desktop->windowList();
        auto& accessibility = desktop->accessibility();
        EXPECT_EQ(workspace.runningApplications().size(), clients.size() + 1) << "and the Dock";
        (void)windowList.copyWindowList(WindowListQuery::allExcludingDesktopElements, 0);
        for (const auto& client : clients) {
            EXPECT_TRUE(workspace.runningApplication(client.pid));
            EXPECT_EQ(
                windowList.copyWindowList(WindowListQuery::includingWindow, client.windows.front())
                    ->size(),
                1u);
            EXPECT_TRUE(
                accessibility
                    .copyAttributeValue(accessibility.applicationElement(client.pid), ax::windows)
                    .ok());
            EXPECT_TRUE(workspace.executablePath(client.pid));
        }
    };

    // The three apps and the window manager: a stat line and an executable each, and the boot
    // time once.
    const auto start = processFileReads();
    ask();
    EXPECT_LE(processFileReads() - start, 4u * 3 + 1);
    const auto known = processFileReads();
    for (int round = 0; round < 5; ++round)
        ask();
    const auto moved = clients.front().windows.front();
    const auto frameOf = [&] {
        return desktop->windowList()
            .copyWindowList(WindowListQuery::includingWindow, moved)
            ->front()
            .bounds;
    };
    const auto before = frameOf();
    (void)session->observe({"wmctrl", "-i", "-r", std::to_string(moved), "-e", "0,300,300,-1,-1"});
    EXPECT_TRUE(testing::X11Session::waitUntil([&] { return frameOf() != before; }));
    ask();
    EXPECT_EQ(processFileReads(), known)
        << "later questions, also after the desktop changed, answer from what was read";

    openApp(3);
    ask();
    EXPECT_LE(processFileReads() - known, 3u) << "a new process is read, and only that one";

    const auto ended = clients.back().pid;
    const auto beforeEnd = processFileReads();
    kill(ended, SIGKILL);
    EXPECT_TRUE(testing::X11Session::waitUntil([&] {
        const auto app = desktop->workspace().runningApplication(ended);
        return app && app->isTerminated;
    }));
    clients.pop_back();
    ask();
    EXPECT_LE(processFileReads() - beforeEnd, 1u) << "the kernel tells of the end";
}

TEST_F(X11Apps, TheBrowserOpensInTheBackgroundWithEachArgumentWhole) {
    // A stand-in browser under the family's entry id: it records its arguments, one per NUL.
    wynfold::testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "applications");
    std::filesystem::create_directories(folder / "config/chromium");
    const auto program = folder / "recording browser";
    const auto recorded = folder / "arguments";
    std::ofstream(program) << "#!/bin/sh\nfor a; do printf '%s\\0' \"$a\"; done > '"
                           << recorded.string() << ".new'\nmv '" << recorded.string() << ".new' '"
                           << recorded.string() << "'\nexec sleep 60\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    std::ofstream(folder / "applications/chromium.desktop")
        << "[Desktop Entry]\nType=Application\nName=Browser\nExec=\"" << program.string()
        << "\" --class=Browser %U\n";
    desktop = X11Desktop::connect(clock, {.display = session->display(),
                                          .applicationFolders = {folder / "applications"},
                                          .locale = "C",
                                          .configHome = folder / "config",
                                          .sessionBus = ""});
    ASSERT_TRUE(desktop);

    const auto location = desktop->workspace().urlForApplication("com.google.Chrome");
    ASSERT_EQ(location, (folder / "applications/chromium.desktop").string());
    EXPECT_EQ(desktop->workspace().bundleIdentifier(*location), "com.google.Chrome");
    EXPECT_EQ(desktop->workspace().bundleExecutable(*location), program.string());
    EXPECT_EQ(desktop->workspace().applicationDataFolder("com.google.Chrome"),
              (folder / "config/chromium").string());
    EXPECT_EQ(desktop->workspace().applicationDataFolder("chromium"), std::nullopt);

    const auto opened = open(*location, {.activates = false,
                                         .addsToRecentItems = false,
                                         .createsNewApplicationInstance = true,
                                         .arguments = {"--profile-directory=Profile 1"}});
    ASSERT_TRUE(opened.app) << opened.error.value_or("");
    EXPECT_EQ(opened.app->bundleID, "com.google.Chrome");
    ASSERT_TRUE(testing::X11Session::waitUntil([&] { return std::filesystem::exists(recorded); }));
    using namespace std::string_literals;
    EXPECT_EQ(wynfold::testing::readFile(recorded),
              "--class=Browser\0--profile-directory=Profile 1\0"s)
        << "the folder name with its blank stays one argument";
    const auto id = awaitedStartupID(opened.app->pid);
    ASSERT_TRUE(id);
    EXPECT_TRUE(id->ends_with("_TIME0")) << "the browser does not take the focus: " << *id;
    kill(opened.app->pid, SIGTERM);
}

} // namespace
} // namespace wynfold::platform::x11
