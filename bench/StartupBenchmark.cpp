// The `wynfold` program on a real X server (Xvfb with two monitors, openbox) with other apps'
// windows open, each iteration a fresh process:
// - startUp: from its start to its main window on screen, as the program itself reports the
//   window's first exposure, and how much memory it holds once it has taken its first picture
//   of the desktop;
// - idle: the processor time it takes while nobody uses it, with its window shown or
//   minimised, as a share of the wall time (its 3-second poll of the windows runs meanwhile,
//   the setup guide having been put off).
// The windows belong to one process, or each to a process of its own, as on a real desk (the
// second argument).
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/AppFolders.h"
#include "X11BenchModel.h"
#include "X11BenchSession.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <thread>

namespace wynfold {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

// How long the idle program is watched: ten of its polls.
constexpr auto idleSpan = 30s;

// The resident memory of a process in kibibytes, from /proc.
std::optional<long> residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return std::nullopt;
}

// The processor time all threads of a process have taken so far, in nanoseconds, from the
// scheduler's own count (exact, where the stat line counts in clock ticks).
double processorNanoseconds(pid_t pid) {
    double total = 0;
    std::error_code error;
    const auto tasks = std::filesystem::path("/proc") / std::to_string(pid) / "task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double running = 0;
        if (schedstat >> running)
            total += running;
    }
    return total;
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
        resident = static_cast<double>(residentKiB(app->pid()).value_or(0)) / 1024;
        app->stop();
        app->waitForExit(5s);
    }
    state.counters["resident_MiB"] = resident;
}

// Whether the idle program's window is minimised: the third argument.
void idle(benchmark::State& state) {
    const ProgramDesk desk(state, Guide::putOff);
    if (!desk.desk.problem.empty()) {
        state.SkipWithError(desk.desk.problem.c_str());
        return;
    }
    const bool minimised = state.range(2) == 1;
    double share = 0;
    for (auto _ : state) {
        auto app = desk.start();
        if (!app) {
            state.SkipWithError("the main window did not show");
            return;
        }
        if (minimised) {
            const auto window = desk.desk.session->observe({"xdotool", "search", "--sync", "--pid",
                                                            std::to_string(app->pid()), "--name",
                                                            "Wynfold", "windowminimize", "%@"});
            if (!window) {
                state.SkipWithError("the main window could not be minimised");
                return;
            }
        }
        // Past its first refresh and paint, and whatever follows them at once.
        std::this_thread::sleep_for(3s);
        const auto before = processorNanoseconds(app->pid());
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(idleSpan);
        const auto used = processorNanoseconds(app->pid()) - before;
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

BENCHMARK(startUp)
    ->ArgNames({"windows", "processes"})
    ->Args({24, 1})
    ->Args({24, 24})
    ->Args({100, 100})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(idle)
    ->ArgNames({"windows", "processes", "minimised"})
    ->Args({24, 24, 0})
    ->Args({24, 24, 1})
    ->Args({100, 100, 0})
    ->Args({100, 100, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
} // namespace wynfold

BENCHMARK_MAIN();
