// How long the `wynfold` program takes from its start to its main window on screen, and how much
// memory it holds once it has taken its first picture of the desktop, on a real X server (Xvfb
// with two monitors, openbox) with 24 windows open. Each iteration starts a fresh process.
#include "Support/X11Session.h"
#include "TestSupport/TemporaryFolder.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <thread>

namespace wynfold {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::X11Session;

// The resident memory of a process in kibibytes, from /proc.
std::optional<long> residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return std::nullopt;
}

void startUp(benchmark::State& state) {
    const auto session = X11Session::start();
    if (!session || !session->problem().empty()) {
        state.SkipWithError("Xvfb cannot be started");
        return;
    }
    std::vector<std::string> arguments;
    for (int index = 0; index < 24; ++index) {
        if (index > 0)
            arguments.push_back("--window");
        arguments.insert(arguments.end(),
                         {"--title", "Window " + std::to_string(index + 1), "--geometry",
                          "400x300+" + std::to_string(40 + (index % 6) * 150) + "+" +
                              std::to_string(40 + (index % 4) * 150),
                          "--desktop", std::to_string(index % 3)});
    }
    if (!session->openClient(arguments)) {
        state.SkipWithError("the test client did not open its windows");
        return;
    }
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
