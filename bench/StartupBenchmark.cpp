// How long the `wynfold` program takes from its start to its main window on screen, and how much
// memory it holds once it has taken its first picture of the desktop, on a real X server (Xvfb
// with two monitors, openbox) with 24 windows open. Each iteration starts a fresh process.
#include "TestSupport/TemporaryFolder.h"
#include "X11BenchSession.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <thread>

namespace wynfold {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;

// The resident memory of a process in kibibytes, from /proc.
std::optional<long> residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return std::nullopt;
}

void startUp(benchmark::State& state) {
    const x11bench::X11BenchSession desk(24);
    if (!desk.problem.empty()) {
        state.SkipWithError(desk.problem.c_str());
        return;
    }
    const auto& session = desk.session;
    testing::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "runtime");
    std::filesystem::permissions(folder / "runtime", std::filesystem::perms::owner_all);
    const std::map<std::string, std::string> environment{
        {"DISPLAY", session->display()},
        {"XDG_DATA_HOME", (folder / "data").string()},
        {"XDG_CONFIG_HOME", (folder / "config").string()},
        {"XDG_RUNTIME_DIR", (folder / "runtime").string()},
        {"WYNFOLD_REPORT_EXPOSED", "1"}};
    double resident = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        auto app = ChildProcess::start({WYNFOLD_PROGRAM}, environment);
        const auto line = app ? app->readLine(10s) : std::nullopt;
        const auto exposed = std::chrono::steady_clock::now();
        if (line != "exposed") {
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

BENCHMARK(startUp)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace wynfold

BENCHMARK_MAIN();
