// The engine's window inventories and the app model's start on a real X server (Xvfb with two
// monitors and openbox): a detailed inventory, which reads every window through Accessibility,
// and a quick one, which answers known windows from its caches, with 24 and 100 windows open;
// and the start of the model with 100 windows open and 300 desktop entries installed, from its
// creation on a fresh connection to the end of its first refresh. The windows belong to one
// process, or to one process each (the second argument). Each also says what it asked of the X
// server and how many files under /proc it read.
#include "Platform/X11/ProcessFacts.h"
#include "Support/ProcessorTime.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/X11ChangeWatch.h"
#include "Wynfold/Engine/ChromeProfileResolver.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "X11BenchModel.h"
#include "X11BenchSession.h"

#include <QEventLoop>
#include <QTimer>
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

    Desk(int count, x11bench::Processes processes)
        : session(count, processes) {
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

// What an iteration asked of the X server and read under /proc, on average.
void reportTraffic(benchmark::State& state, const platform::x11::X11Desktop& backend,
                   const platform::x11::X11Traffic& before, std::uint64_t procReadsBefore) {
    const auto traffic = x11bench::trafficSince(backend, before);
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(traffic.requests), perIteration);
    state.counters["round_trips"] =
        benchmark::Counter(static_cast<double>(traffic.roundTrips), perIteration);
    state.counters["proc_reads"] = benchmark::Counter(
        static_cast<double>(platform::x11::processFileReads() - procReadsBefore), perIteration);
}

Desk deskFor(const benchmark::State& state) {
    return Desk(static_cast<int>(state.range(0)), x11bench::processesFor(state.range(1)));
}

// The app's detailed inventory reads each window's accessibility details; the quick one does not.
enum class InventoryKind { quick, detailed };

void inventories(benchmark::State& state, InventoryKind kind) {
    auto desk = deskFor(state);
    if (!desk.problem.empty()) {
        state.SkipWithError(desk.problem.c_str());
        return;
    }
    const auto backend = desk.connect();
    WindowEngine engine(*backend, desk.defaults);
    const auto profiles = ChromeProfileResolver::forBackend(*backend);
    engine.setWindowProfiles(profiles.get());
    // The first inventory learns every window; the ones measured are the app's later ones.
    engine.windowInventory({.includeAccessibilityDetails = true});
    std::size_t listed = 0;
    const auto before = backend->traffic();
    const auto procReadsBefore = platform::x11::processFileReads();
    for (auto _ : state) {
        const auto windows = engine.windowInventory(
            {.includeAccessibilityDetails = kind == InventoryKind::detailed});
        listed = windows ? windows->size() : 0;
        benchmark::DoNotOptimize(windows);
    }
    reportTraffic(state, *backend, before, procReadsBefore);
    state.counters["windows"] = static_cast<double>(listed);
    if (listed != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the inventory did not list every window");
}

void detailedInventory(benchmark::State& state) {
    inventories(state, InventoryKind::detailed);
}

void quickInventory(benchmark::State& state) {
    inventories(state, InventoryKind::quick);
}

// A fresh connection and model per iteration, as at the start of the app.
void modelStart(benchmark::State& state) {
    auto desk = deskFor(state);
    if (!desk.problem.empty()) {
        state.SkipWithError(desk.problem.c_str());
        return;
    }
    std::size_t listed = 0;
    double requests = 0, roundTrips = 0, procReads = 0;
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
        const auto procReadsBefore = platform::x11::processFileReads();
        auto model = x11bench::makeBenchModel(*backend, data.path(), defaults);
        state.PauseTiming();
        const auto traffic = x11bench::trafficSince(*backend, before);
        requests += static_cast<double>(traffic.requests);
        roundTrips += static_cast<double>(traffic.roundTrips);
        procReads += static_cast<double>(platform::x11::processFileReads() - procReadsBefore);
        listed = model->picture().windows().size();
        model.reset();
        backend.reset();
        state.ResumeTiming();
    }
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["requests"] = benchmark::Counter(requests, perIteration);
    state.counters["round_trips"] = benchmark::Counter(roundTrips, perIteration);
    state.counters["proc_reads"] = benchmark::Counter(procReads, perIteration);
    state.counters["windows"] = static_cast<double>(listed);
    if (listed != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the first refresh did not list every window");
}

// The model left alone after its start, for three of its 3-second polls of the windows: the
// processor time this process takes meanwhile, as a share of the wall time, and what each poll
// reads under /proc and asks of the X server.
void modelIdle(benchmark::State& state) {
    auto desk = deskFor(state);
    if (!desk.problem.empty()) {
        state.SkipWithError(desk.problem.c_str());
        return;
    }
    testing::TemporaryFolder data;
    auto defaults = UserDefaults::inMemory(std::string(WynfoldApp::bundleID));
    if (!x11bench::putOffGuide(data.path())) {
        state.SkipWithError("the guide's file could not be written");
        return;
    }
    const auto backend = desk.connect();
    const X11ChangeWatch changes(*backend);
    const auto model = x11bench::makeBenchModel(*backend, data.path(), defaults);
    constexpr int polls = 3;
    double share = 0;
    for (auto _ : state) {
        const auto before = backend->traffic();
        const auto procReadsBefore = platform::x11::processFileReads();
        const auto processor = bench::processorSeconds();
        const auto start = std::chrono::steady_clock::now();
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(polls * 3000 + 500), &loop, &QEventLoop::quit);
        loop.exec();
        const auto wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        share = 100 * (bench::processorSeconds() - processor) / wall;
        state.SetIterationTime(bench::processorSeconds() - processor);
        const auto traffic = x11bench::trafficSince(*backend, before);
        state.counters["round_trips_per_poll"] = static_cast<double>(traffic.roundTrips) / polls;
        state.counters["proc_reads_per_poll"] =
            static_cast<double>(platform::x11::processFileReads() - procReadsBefore) / polls;
    }
    state.counters["cpu_percent"] = share;
}

// Windows, then processes: all windows in one process, or one process per window.
void desks(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"windows", "processes"});
    for (const int windows : {24, 100})
        for (const int processes : {1, windows})
            benchmark->Args({windows, processes});
}

BENCHMARK(detailedInventory)->Apply(desks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(quickInventory)->Apply(desks)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(modelIdle)
    ->ArgNames({"windows", "processes"})
    ->Args({24, 24})
    ->Args({100, 100})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(modelStart)
    ->ArgNames({"windows", "processes"})
    ->Args({100, 1})
    ->Args({100, 100})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace wynfold
