// The `wynfold` program on a real X server (Xvfb with two monitors, openbox) with other apps'
// windows open, each iteration a fresh process:
// - startUp: from its start to its main window on screen, as the program itself reports the
//   window's first exposure, and how much memory it holds once it has taken its first picture
//   of the desktop;
// - firstStart: the first start on a fresh desk against the next one;
// - idle: the processor time it takes while nobody uses it, with its window shown, minimised
//   or closed to the tray (a tray host runs then), as a share of the wall time (its 3-second
//   poll of the windows runs meanwhile, the setup guide having been put off).
// The windows belong to one process, or each to a process of its own, as on a real desk (the
// second argument).
#include "Support/BenchSetups.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/AppFolders.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"
#include "X11BenchAnswer.h"
#include "X11BenchModel.h"
#include "X11BenchSession.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

namespace wynfold {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

// How long the idle program is watched: forty of its 3-second polls and three turns of Home's mark,
// whose dot moves faster on some stretches of its 40-second turn than on others, so that where
// the dot happens to be when the watch begins does not change the figure.
constexpr auto idleSpan = 120s;

// A field of a process's memory in kibibytes, from /proc: "VmRSS" resident now, "VmHWM" the
// most it was resident.
std::optional<long> memoryKiB(pid_t pid, const std::string& field = "VmRSS") {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return std::nullopt;
}

// The processor time each thread of a process has taken so far, in nanoseconds, from the
// scheduler's own count (exact, where the stat line counts in clock ticks), by thread id.
std::map<std::string, double> threadNanoseconds(pid_t pid) {
    std::map<std::string, double> threads;
    std::error_code error;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0;
        if (schedstat >> running)
            threads[task.path().filename().string()] = running;
    }
    return threads;
}

// The processor time a process takes over `span`, read every second: a thread that ends
// meanwhile takes its count with it, so each thread keeps its last reading, and one that
// starts counts from nothing.
double processorNanosecondsOver(pid_t pid, std::chrono::seconds span) {
    const auto first = threadNanoseconds(pid);
    auto last = first;
    for (auto waited = 0s; waited < span; waited += 1s) {
        std::this_thread::sleep_for(1s);
        for (const auto& [thread, running] : threadNanoseconds(pid))
            last[thread] = running;
    }
    double used = 0;
    for (const auto& [thread, running] : last) {
        const auto before = first.find(thread);
        used += running - (before == first.end() ? 0 : before->second);
    }
    return used;
}

// The bench desk with the program's own folders, and the program started on it: at its first
// start, or as the user has it later, with the setup guide put off.
enum class Guide { firstStart, putOff };

struct ProgramDesk {
    x11bench::X11BenchSession desk;
    testing::TemporaryFolder folder;
    std::map<std::string, std::string> environment;

    ProgramDesk(const benchmark::State& state, Guide guide)
        : desk(static_cast<int>(state.range(0)), x11bench::processesFor(state.range(1))) {
        if (guide == Guide::putOff &&
            !x11bench::putOffGuide(folder / "data" / AppFolders::dataFolderName))
            desk.problem = "the guide's file could not be written";
        std::filesystem::create_directories(folder / "runtime");
        std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
        if (desk.problem.empty())
            environment = {{"DISPLAY", desk.session->display()},
                           {"XDG_DATA_HOME", (folder / "data").string()},
                           {"XDG_CONFIG_HOME", (folder / "config").string()},
                           {"XDG_RUNTIME_DIR", (folder / "runtime").string()},
                           {"WYNFOLD_REPORT_EXPOSED", "1"}};
    }

    // The program with its window on screen; null when the window did not show.
    std::unique_ptr<ChildProcess> start() const {
        auto app = ChildProcess::start({WYNFOLD_PROGRAM}, environment);
        if (!app || app->readLine(60s) != "exposed")
            return nullptr;
        return app;
    }
};

void startUp(benchmark::State& state) {
    const ProgramDesk desk(state, Guide::firstStart);
    if (!desk.desk.problem.empty()) {
        state.SkipWithError(desk.desk.problem.c_str());
        return;
    }
    double resident = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto app = desk.start();
        const auto exposed = std::chrono::steady_clock::now();
        if (!app) {
            state.SkipWithError("the main window did not show");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(exposed - started).count());
        // Idle after its first refresh and first paint.
        std::this_thread::sleep_for(1500ms);
        resident = static_cast<double>(memoryKiB(app->pid()).value_or(0)) / 1024;
        app->stop();
        app->waitForExit(5s);
    }
    state.counters["resident_MiB"] = resident;
}

// Each iteration a fresh desk: a new X session and new folders for data, settings, the runtime
// and caches, the setup guide at its first page. The program's first start there against the
// start after it on the same desk, each from its start to its window on screen. With the third
// argument 1, fontconfig has no cache of the system's fonts yet, as on a desk where it was never
// built (fonts installed without fc-cache, a system whose caches were cleared): it then reads
// every font at the first start and keeps what it read in the desk's cache folder.
void firstStart(benchmark::State& state) {
    double first = 0, later = 0, firstProcessor = 0, laterProcessor = 0;
    for (auto _ : state) {
        ProgramDesk desk(state, Guide::firstStart);
        if (!desk.desk.problem.empty()) {
            state.SkipWithError(desk.desk.problem.c_str());
            return;
        }
        desk.environment["XDG_CACHE_HOME"] = (desk.folder / "cache").string();
        if (state.range(2) == 1) {
            const auto config = desk.folder / "fonts.conf";
            // The system's configuration and fonts, with a cache folder of the desk's own.
            std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig>\n"
                                     "<dir>/usr/share/fonts</dir>\n"
                                     "<dir>/usr/local/share/fonts</dir>\n"
                                     "<include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                                     "<cachedir>"
                                  << (desk.folder / "fontconfig").string()
                                  << "</cachedir>\n</fontconfig>\n";
            desk.environment["FONTCONFIG_FILE"] = config.string();
        }
        const auto timedStart = [&](double& seconds, double& processor) {
            const auto started = std::chrono::steady_clock::now();
            auto app = desk.start();
            const auto exposed = std::chrono::steady_clock::now();
            if (!app)
                return false;
            seconds += std::chrono::duration<double>(exposed - started).count();
            for (const auto& [thread, running] : threadNanoseconds(app->pid()))
                processor += running / 1e9;
            app->stop();
            app->waitForExit(5s);
            return true;
        };
        const double firstBefore = first;
        if (!timedStart(first, firstProcessor) || !timedStart(later, laterProcessor)) {
            state.SkipWithError("the main window did not show");
            return;
        }
        state.SetIterationTime(first - firstBefore);
    }
    const auto perStart = benchmark::Counter::kAvgIterations;
    state.counters["first_s"] = benchmark::Counter(first, perStart);
    state.counters["later_s"] = benchmark::Counter(later, perStart);
    state.counters["first_cpu_s"] = benchmark::Counter(firstProcessor, perStart);
    state.counters["later_cpu_s"] = benchmark::Counter(laterProcessor, perStart);
    state.counters["first_per_later"] = later > 0 ? first / later : 0;
}

// How the idle program's window is left: the third argument. Shown, it has the focus, so Home's
// mark travels; behind another app's window on the same workspace it shows but is not active.
enum class IdleWindow { shown = 0, minimised = 1, closedToTray = 2, behindAnother = 3 };

// Minimises the program's main window, closes it as its close button does (the window
// manager's close, which the program answers by hiding the window), or gives the focus to
// another app's window on its workspace.
// The program's main window as the window manager lists it.
std::optional<testing::ObservedWindow> mainWindow(const x11bench::X11BenchSession& desk) {
    std::optional<testing::ObservedWindow> main;
    testing::X11Session::waitUntil([&] {
        for (const auto& listed : desk.session->windows())
            if (listed.title == "Wynfold")
                main = listed;
        return main.has_value();
    });
    return main;
}

// Gives the focus to the other window and checks that it took it: a window manager may leave it
// with the program (on a real desk the program stayed active in 5 of 7 tries), and the reading
// would then be the focused one. An empty answer when it did, else what went wrong.
std::string focusOther(const x11bench::X11BenchSession& desk, std::uint32_t other) {
    const auto id = std::to_string(other);
    const auto otherIsActive = [&] {
        const auto active = desk.session->observe({"xdotool", "getactivewindow"});
        return active && std::strtoul(active->c_str(), nullptr, 10) == other;
    };
    for (int attempt = 0; attempt < 5; ++attempt) {
        desk.session->observe({"xdotool", "windowactivate", "--sync", id});
        if (testing::X11Session::waitUntil(otherIsActive, 2s))
            return {};
    }
    return "the program kept the focus: another window could not be activated in 5 tries";
}

// How the main window was left as the case asks: an empty answer, else what went wrong.
std::string leaveWindow(const x11bench::X11BenchSession& desk, IdleWindow how) {
    if (how == IdleWindow::shown)
        return {};
    const auto main = mainWindow(desk);
    if (!main)
        return "the main window was not listed";
    const auto id = std::to_string(main->id);
    if (how == IdleWindow::behindAnother) {
        for (const auto& listed : desk.session->windows())
            if (listed.id != main->id && listed.workspace == main->workspace)
                return focusOther(desk, listed.id);
        return "no other window shares the program's workspace";
    }
    const auto done = desk.session->observe(
        how == IdleWindow::minimised
            ? std::vector<std::string>{"xdotool", "windowminimize", "--sync", id}
            : std::vector<std::string>{"wmctrl", "-i", "-c", id});
    return done ? std::string() : "the main window could not be left as the case asks";
}

void idle(benchmark::State& state) {
    const ProgramDesk desk(state, Guide::putOff);
    if (!desk.desk.problem.empty()) {
        state.SkipWithError(desk.desk.problem.c_str());
        return;
    }
    const auto how = static_cast<IdleWindow>(state.range(2));
    // Without a tray host the program ends when its window closes.
    if (how == IdleWindow::closedToTray &&
        !desk.desk.session->openProgram(
            {"trayer", "--edge", "bottom", "--height", "24", "--widthtype", "request"}, "trayer")) {
        state.SkipWithError("the tray host did not start");
        return;
    }
    double share = 0;
    for (auto _ : state) {
        auto app = desk.start();
        if (!app) {
            state.SkipWithError("the main window did not show");
            return;
        }
        if (const auto problem = leaveWindow(desk.desk, how); !problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        // Past its first refresh and paint, and whatever follows them at once.
        std::this_thread::sleep_for(3s);
        const auto start = std::chrono::steady_clock::now();
        const auto used = processorNanosecondsOver(app->pid(), idleSpan);
        const auto wall =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start)
                .count();
        share = 100 * used / wall;
        state.SetIterationTime(used / 1e9);
        app->stop();
        app->waitForExit(5s);
    }
    state.counters["cpu_percent"] = share;
}

// The program with a setups.json just under the size limit (as many two-window setups as fit):
// its window's first exposure, the most memory it held against the file's size, and its answer
// once the window shows.
void startUpWithFullSetupsFile(benchmark::State& state) {
    ProgramDesk desk(state, Guide::putOff);
    if (!desk.desk.problem.empty()) {
        state.SkipWithError(desk.desk.problem.c_str());
        return;
    }
    const auto text = bench::encoded(bench::setupsUnderTheLimit(2));
    const auto file = desk.folder / "data" / AppFolders::dataFolderName / SetupsFile::fileName;
    if (!WynfoldPersistence::writeBytes(text, file)) {
        state.SkipWithError("setups.json was not written");
        return;
    }
    x11bench::AnswerProbe probe(desk.desk.session->display());
    double peak = 0;
    double answer = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto app = desk.start();
        const auto exposed = std::chrono::steady_clock::now();
        if (!app) {
            state.SkipWithError("the main window did not show");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(exposed - started).count());
        const auto main = mainWindow(desk.desk);
        const auto answered =
            main ? probe.answer(*desk.desk.session, main->id, std::chrono::seconds(120))
                 : std::nullopt;
        if (!answered) {
            state.SkipWithError("the program did not answer Ctrl+N");
            return;
        }
        answer = std::max(answer, *answered);
        peak = std::max(peak, static_cast<double>(memoryKiB(app->pid(), "VmHWM").value_or(0)));
        app->stop();
        app->waitForExit(5s);
    }
    state.counters["file_MiB"] = static_cast<double>(text.size()) / (1 << 20);
    state.counters["peak_MiB"] = peak / 1024;
    state.counters["answer_s"] = answer;
}

// Another client maps `storm` windows at once on the workspaces the program's window is not on
// (so that they do not take the keyboard from it): the program's answers to Ctrl+N every second
// until the window manager has them all, and five answers after, the first of which comes with
// the reading of all the new windows. The iteration's time is the slowest answer during the
// storm.
void answerDuringStorm(benchmark::State& state) {
    ProgramDesk desk(state, Guide::putOff);
    if (!desk.desk.problem.empty()) {
        state.SkipWithError(desk.desk.problem.c_str());
        return;
    }
    const auto storm = static_cast<int>(state.range(2));
    std::vector<std::string> command{testing::X11Session::clientProgram().string(), "--quiet"};
    for (int index = 0; index < storm; ++index) {
        if (index > 0)
            command.push_back("--window");
        command.insert(command.end(), {"--title", "Storm " + std::to_string(index), "--geometry",
                                       "200x150+" + std::to_string(index % 40 * 20) + "+" +
                                           std::to_string(index % 30 * 20),
                                       "--desktop", std::to_string(1 + index % 2)});
    }
    x11bench::AnswerProbe probe(desk.desk.session->display());
    const auto limit = std::chrono::seconds(120);
    for (auto _ : state) {
        auto app = desk.start();
        const auto main = app ? mainWindow(desk.desk) : std::nullopt;
        if (!main) {
            state.SkipWithError("the main window did not show");
            return;
        }
        const auto before = probe.managedCount();
        auto client = ChildProcess::start(command, {{"DISPLAY", desk.desk.session->display()}});
        std::vector<double> during;
        while (probe.managedCount() < before + static_cast<std::size_t>(storm)) {
            const auto answered = probe.answer(*desk.desk.session, main->id, limit);
            if (!answered) {
                state.SkipWithError("no answer during the storm");
                return;
            }
            during.push_back(*answered);
            std::this_thread::sleep_for(1s);
        }
        // The first answer after the storm pays for the one reading of all its windows.
        double catchUp = 0;
        double after = 0;
        for (int probeIndex = 0; probeIndex < 5; ++probeIndex) {
            std::this_thread::sleep_for(1s);
            const auto answered = probe.answer(*desk.desk.session, main->id, limit);
            if (!answered) {
                state.SkipWithError("no answer after the storm");
                return;
            }
            (probeIndex == 0 ? catchUp : after) =
                std::max(probeIndex == 0 ? catchUp : after, *answered);
        }
        double slowest = 0;
        double sum = 0;
        for (const auto seconds : during) {
            slowest = std::max(slowest, seconds);
            sum += seconds;
        }
        state.SetIterationTime(slowest);
        state.counters["answers_during"] = static_cast<double>(during.size());
        state.counters["during_mean_s"] =
            during.empty() ? 0 : sum / static_cast<double>(during.size());
        state.counters["during_max_s"] = slowest;
        state.counters["after_first_s"] = catchUp;
        state.counters["after_max_s"] = after;
        client->stop();
        client->waitForExit(10s);
        app->stop();
        app->waitForExit(10s);
    }
}

BENCHMARK(startUp)
    ->ArgNames({"windows", "processes"})
    ->Args({24, 1})
    ->Args({24, 24})
    ->Args({100, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(firstStart)
    ->ArgNames({"windows", "processes", "no_font_cache"})
    ->Args({24, 1, 0})
    ->Args({24, 1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(startUpWithFullSetupsFile)
    ->ArgNames({"windows", "processes"})
    ->Args({24, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(answerDuringStorm)
    ->ArgNames({"windows", "processes", "storm"})
    ->Args({24, 1, 5000})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(idle)
    ->ArgNames({"windows", "processes", "window"})
    ->Args({24, 24, 0})
    ->Args({5000, 1, 0})
    ->Args({24, 24, 1})
    ->Args({24, 24, 2})
    ->Args({24, 24, 3})
    ->Args({100, 100, 0})
    ->Args({100, 100, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace wynfold

BENCHMARK_MAIN();
