// The engine's window inventories and the app model's start on a real X server (Xvfb with two
// monitors and openbox): a detailed inventory, which reads every window through Accessibility,
// and a quick one, which answers known windows from its caches, with 24 and 100 windows open;
// and the start of the model with 100 windows open and 300 desktop entries installed, from its
// creation on a fresh connection to the end of its first refresh. Each also says what it asked
// of the X server.
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "X11BenchModel.h"
#include "X11BenchSession.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace wynfold {
namespace {

using testing::X11Session;

constexpr int installedEntries = 300;

// The bench session with an "applications" folder of its own: the test client's entry and 300
// more.
struct Desk {
    x11bench::X11BenchSession session;
    testing::TemporaryFolder folder;
    QtMonotonicClock clock;
    UserDefaults defaults = UserDefaults::inMemory(std::string(WynfoldApp::bundleID));
    std::string problem = session.problem;

    explicit Desk(int count)
        : session(count) {
        if (problem.empty())
            installEntries();
    }

    std::filesystem::path applications() const { return folder / "applications"; }

    // Entries of apps that are not running, as a user's desktop has hundreds of.
    void installEntries() const {
        std::filesystem::create_directories(applications());
        std::filesystem::copy(X11Session::applicationFolder() / "wynfold-test-client.desktop",
                              applications());
        for (int index = 0; index < installedEntries; ++index) {
            const auto name = "org.example.Tool" + std::to_string(index);
            std::ofstream(applications() / (name + ".desktop"))
                << "[Desktop Entry]\nType=Application\nName=Tool " << index
                << "\nName[de]=Werkzeug " << index << "\nExec=/usr/bin/tool" << index
                << " %F\nIcon=" << name << "\nStartupWMClass=Tool" << index
                << "\nCategories=Utility;\n";
        }
    }

    std::unique_ptr<platform::x11::X11Desktop> connect() {
        return x11bench::connectBenchBackend(clock, session.session->display(), {applications()});
    }
};

// What an iteration asked of the X server, on average.
void reportTraffic(benchmark::State& state, const platform::x11::X11Desktop& backend,
                   const platform::x11::X11Traffic& before) {
    const auto traffic = x11bench::trafficSince(backend, before);
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(traffic.requests), perIteration);
    state.counters["round_trips"] =
        benchmark::Counter(static_cast<double>(traffic.roundTrips), perIteration);
}

void inventories(benchmark::State& state, bool details) {
    Desk desk(static_cast<int>(state.range(0)));
    if (!desk.problem.empty()) {
        state.SkipWithError(desk.problem.c_str());
        return;
    }
    const auto backend = desk.connect();
    WindowEngine engine(*backend, desk.defaults);
    // The first inventory learns every window; the ones measured are the app's later ones.
    engine.windowInventory({.includeAccessibilityDetails = true});
    std::size_t listed = 0;
    const auto before = backend->traffic();
    for (auto _ : state) {
        const auto windows = engine.windowInventory({.includeAccessibilityDetails = details});
        listed = windows ? windows->size() : 0;
        benchmark::DoNotOptimize(windows);
    }
    reportTraffic(state, *backend, before);
    state.counters["windows"] = static_cast<double>(listed);
    if (listed != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the inventory did not list every window");
}

void detailedInventory(benchmark::State& state) {
    inventories(state, true);
}

void quickInventory(benchmark::State& state) {
    inventories(state, false);
}

// A fresh connection and model per iteration, as at the start of the app.
void modelStart(benchmark::State& state) {
    Desk desk(static_cast<int>(state.range(0)));
    if (!desk.problem.empty()) {
        state.SkipWithError(desk.problem.c_str());
        return;
    }
    std::size_t listed = 0;
    double requests = 0, roundTrips = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing::TemporaryFolder data;
        auto defaults = UserDefaults::inMemory(std::string(WynfoldApp::bundleID));
        state.ResumeTiming();
        auto backend = desk.connect();
        if (!backend) {
            state.SkipWithError("the X server did not answer");
            return;
        }
        const auto before = backend->traffic();
        auto model = x11bench::makeBenchModel(*backend, data.path(), defaults);
        state.PauseTiming();
        const auto traffic = x11bench::trafficSince(*backend, before);
        requests += static_cast<double>(traffic.requests);
        roundTrips += static_cast<double>(traffic.roundTrips);
        listed = model->windows().size();
        model.reset();
        backend.reset();
        state.ResumeTiming();
    }
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["requests"] = benchmark::Counter(requests, perIteration);
    state.counters["round_trips"] = benchmark::Counter(roundTrips, perIteration);
    state.counters["windows"] = static_cast<double>(listed);
    if (listed != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the first refresh did not list every window");
}

BENCHMARK(detailedInventory)->Arg(24)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(quickInventory)->Arg(24)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(modelStart)->Arg(100)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace wynfold

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
