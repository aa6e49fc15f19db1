// The engine's window inventories and the app model's start on a real X server (Xvfb with two
// monitors and openbox): a detailed inventory, which reads every window through Accessibility,
// and a quick one, which answers known windows from its caches, with 24 and 100 windows open;
// and the start of the model with 100 windows open and 300 desktop entries installed, from its
// creation on a fresh connection to the end of its first refresh. Each also says what it asked
// of the X server.
#include "Platform/X11/X11Desktop.h"
#include "Support/X11Session.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "Wynfold/Engine/WindowEngine.h"
#include "Wynfold/Model/WynfoldModel.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "WynfoldSystem/WynfoldSystem.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>

namespace wynfold {
namespace {

using testing::X11Session;

constexpr int installedEntries = 300;

// A private X session with `count` test-client windows over two monitors and three workspaces,
// and an "applications" folder of the session's own with the test client's entry and 300 more.
struct Desk {
    std::unique_ptr<X11Session> session;
    testing::TemporaryFolder folder;
    QtMonotonicClock clock;
    UserDefaults defaults = UserDefaults::inMemory(std::string(WynfoldApp::bundleID));
    std::string problem;

    explicit Desk(int count) {
        session = X11Session::start();
        if (!session || !session->problem().empty()) {
            problem = "Xvfb cannot be started";
            return;
        }
        std::vector<std::string> arguments;
        for (int index = 0; index < count; ++index) {
            if (index > 0)
                arguments.push_back("--window");
            const int x = (index % 2 == 0 ? 40 : 1320) + (index % 7) * 40;
            const int y = 40 + (index % 9) * 40;
            arguments.insert(arguments.end(),
                             {"--title", "Window " + std::to_string(index + 1), "--geometry",
                              "400x300+" + std::to_string(x) + "+" + std::to_string(y), "--desktop",
                              std::to_string(index % 3)});
        }
        if (!session->openClient(arguments)) {
            problem = "the test client did not open its windows";
            return;
        }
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
        auto backend = platform::x11::X11Desktop::connect(
            clock,
            {.display = session->display(), .applicationFolders = {applications()}, .locale = "C"});
        if (backend)
            WynfoldSystemConfigure(WYNFOLD_SKYLIGHT, backend.get());
        return backend;
    }
};

// What an iteration asked of the X server, on average.
void reportTraffic(benchmark::State& state, const platform::x11::X11Desktop& backend,
                   const platform::x11::X11Traffic& before) {
    const auto after = backend.traffic();
    const auto perIteration = benchmark::Counter::kAvgIterations;
    state.counters["requests"] =
        benchmark::Counter(static_cast<double>(after.requests - before.requests), perIteration);
    state.counters["round_trips"] =
        benchmark::Counter(static_cast<double>(after.roundTrips - before.roundTrips), perIteration);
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
        auto model = std::make_unique<WynfoldModel>(
            WynfoldModel::Environment{.backend = *backend,
                                      .backendName = "x11",
                                      .dataFolder = data.path(),
                                      .defaults = defaults,
                                      .operatingSystem = "X11 benchmark session"});
        state.PauseTiming();
        const auto after = backend->traffic();
        requests += static_cast<double>(after.requests - before.requests);
        roundTrips += static_cast<double>(after.roundTrips - before.roundTrips);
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
