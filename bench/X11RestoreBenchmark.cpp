// The wall time of a whole restore through the app model on a real X server (Xvfb with two
// monitors and openbox), against the same moves sent straight to the window manager from the
// benchmark's own X connection, as a pager sends them, so that what our verification and waits
// cost shows as a ratio. Each iteration scrambles the windows first (not timed, with wmctrl):
// other workspace, other monitor, other size.
//
// The windows belong to one process, or each to a process of its own, as on a real desk (the
// second argument). The third is how many other setups of 30 windows setups.json holds beside the
// restored one (a restore writes the whole file after every window it verified), or, as
// `underTheLimit`, as many setups of two windows as fit under the size limit the app reads. The
// fourth, when 1, starts the model anew before each restore, as the program starts: the restore's
// writes are then the first since setups.json was read.
//
// Beside the time, a restore reports what it asked of the X server (requests and round trips)
// and how many files under /proc it read, which do not depend on the machine's load, and the
// floor its waits set: the raw moves of the same windows, timed in the same iteration, plus
// 0.15 s for every window, the time each window must hold its new size (0.05 s) and then its
// whole frame (0.1 s) before it counts as restored. Where the time above the floor goes: the
// window inventories the restore took (how many, and their seconds) and the processor time of
// the whole restore.
#include "Platform/X11/ProcessFacts.h"
#include "Support/BenchSetups.h"
#include "Support/ProcessorTime.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/X11ChangeWatch.h"
#include "Wynfold/Runtime/QtMonotonicClock.h"
#include "X11BenchModel.h"
#include "X11BenchPager.h"
#include "X11BenchSession.h"

#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <thread>

namespace wynfold {
namespace {

using testing::X11Session;

// What the waits of one window's restore take at the least: its size holds for 0.05 s, then its
// whole frame for 0.1 s.
constexpr double floorPerWindow = 0.15;

using x11bench::PagerPlacement;

// The other-setups argument that stands for "as many as fit under the size limit".
constexpr int underTheLimit = -1;

// The other setups of the file: a file under the limit leaves room for the restored setup and
// what restores remember in it.
std::vector<SavedSetup> otherSetupsOf(int count) {
    if (count != underTheLimit)
        return bench::setups(count, 30);
    auto others = bench::setupsUnderTheLimit(2);
    others.resize(others.size() - 200);
    return others;
}

// The bench session's windows saved as a setup through the app model.
struct RestoreBench {
    x11bench::X11BenchSession desk;
    X11Session* session = desk.session.get();
    x11bench::X11BenchPager pager{session ? session->display() : std::string()};
    QtMonotonicClock clock;
    UserDefaults defaults = UserDefaults::inMemory(std::string(WynfoldApp::bundleID));
    testing::TemporaryFolder folder;
    std::unique_ptr<platform::x11::X11Desktop> backend;
    std::unique_ptr<X11ChangeWatch> changes;
    std::unique_ptr<WynfoldModel> model;
    std::optional<SavedSetup> setup;
    std::vector<PagerPlacement> saved;
    std::string problem = desk.problem;

    RestoreBench(int count, x11bench::Processes processes, int otherSetups = 0)
        : desk(count, processes) {
        if (!problem.empty())
            return;
        if (!pager.connected()) {
            problem = "the pager could not connect to the X server";
            return;
        }
        const auto& windows = desk.windows;
        X11Session::waitUntil([&] { return observe(windows).size() == windows.size(); });
        saved = observe(windows);
        if (saved.empty() || session->frame(saved.front().id) != saved.front().frame) {
            problem = "the pager and wmctrl disagree on where a window is";
            return;
        }
        backend = x11bench::connectBenchBackend(clock, session->display(),
                                                {X11Session::applicationFolder()});
        changes = std::make_unique<X11ChangeWatch>(*backend);
        (void)x11bench::putOffGuide(folder / "data");
        if (otherSetups != 0 &&
            !WynfoldPersistence::writeBytes(bench::encoded(otherSetupsOf(otherSetups)),
                                            folder / "data" / SetupsFile::fileName)) {
            problem = "setups.json was not written";
            return;
        }
        model = x11bench::makeBenchModel(*backend, folder / "data", defaults);
        changes->tell(model->engine().changeListener());
        model->preferences().setShowRestoreAnimation(false);
        auto stored = model->library().saveSetup("Bench");
        if (stored)
            setup = std::move(stored).value();
        else
            problem = stored.error();
    }

    std::vector<PagerPlacement> observe(const std::vector<std::uint32_t>& ids) const {
        auto placed = pager.read(ids);
        std::erase_if(placed, [](const auto& window) { return window.workspace < 0; });
        return placed;
    }

    void wmctrl(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "wmctrl");
        (void)session->observe(arguments);
    }

    // The outer frame's origin with north-west gravity, and the client's size; untimed.
    void scrambleTo(const PagerPlacement& window, int workspace, int x, int y, int width,
                    int height) const {
        const auto id = std::to_string(window.id);
        wmctrl({"-i", "-r", id, "-t", std::to_string(workspace)});
        wmctrl({"-i", "-r", id, "-e",
                "1," + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
                    "," + std::to_string(height)});
    }

    void scramble() const {
        for (std::size_t index = 0; index < saved.size(); ++index) {
            const auto& window = saved[index];
            const int x = window.frame[0] < 1280 ? 1300 + static_cast<int>(index % 8) * 20
                                                 : 40 + static_cast<int>(index % 8) * 30;
            scrambleTo(window, (window.workspace + 1) % 3, x, 60, 330, 250);
        }
        X11Session::waitUntil([&] { return !allInPlace(); });
    }

    bool allInPlace() const {
        std::vector<std::uint32_t> ids;
        for (const auto& window : saved)
            ids.push_back(window.id);
        const auto now = observe(ids);
        if (now.size() != saved.size())
            return false;
        for (std::size_t index = 0; index < saved.size(); ++index) {
            if (now[index].workspace != saved[index].workspace)
                return false;
            for (std::size_t edge = 0; edge < 4; ++edge)
                if (std::abs(now[index].frame[edge] - saved[index].frame[edge]) > 4)
                    return false;
        }
        return true;
    }

    // The setup as it was saved, before any restore remembered its windows: each restore then
    // writes setups.json once for every window it verified, as the first restore after a save
    // does (a later one that finds the same windows writes nothing). Untimed.
    bool forgetMatches() {
        const auto& setups = model->library().setups();
        const auto index = setups.indexOf(setup->id);
        if (!index)
            return false;
        auto saved = setups[*index];
        for (auto& window : saved.assignments)
            window.lastMatchedWindow.reset();
        return model->library().persistSetups(setups.replacing(*index, std::move(saved))).ok();
    }

    // Starts the model anew on its data folder, as the program starts; untimed.
    bool restartModel() {
        model.reset();
        model = x11bench::makeBenchModel(*backend, folder / "data", defaults);
        changes->tell(model->engine().changeListener());
        model->preferences().setShowRestoreAnimation(false);
        return model->library().setups().find(setup->id) != nullptr;
    }

    // The restore through the model, until it is no longer busy.
    bool restore() {
        model->refresh(OnboardingPreview::keep);
        model->restorer().restoreSetup(*setup, ReviewOptions::whenUnclear, RestoreOrigin::user);
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, [&] {
            if (!model->status().isBusy())
                loop.quit();
        });
        check.start(1);
        if (model->status().isBusy())
            loop.exec();
        return model->restoreState().restoreResult() &&
               model->restoreState().restoreResult()->restored ==
                   static_cast<std::int64_t>(saved.size());
    }

    // The same moves sent straight to the window manager, until every window shows in place,
    // looked at as often as the restore's end is.
    bool rawMoves() {
        for (const auto& window : saved)
            pager.move(window.id, window.workspace, window.frame[0], window.frame[1],
                       window.clientWidth, window.clientHeight);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!allInPlace()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

// Scrambles the windows before each timed run of `placeAll`, untimed.
RestoreBench benchFor(const benchmark::State& state) {
    return RestoreBench(static_cast<int>(state.range(0)), x11bench::processesFor(state.range(1)),
                        static_cast<int>(state.range(2)));
}

template <class PlaceAll>
void timeRestores(benchmark::State& state, PlaceAll placeAll, const char* failure) {
    RestoreBench bench = benchFor(state);
    if (!bench.problem.empty()) {
        state.SkipWithError(bench.problem.c_str());
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        bench.scramble();
        state.ResumeTiming();
        if (!placeAll(bench)) {
            state.SkipWithError(failure);
            return;
        }
    }
}

// A restore per iteration, with the raw moves of the same windows before it (untimed) for the
// floor of that iteration.
void restoreThroughModel(benchmark::State& state) {
    RestoreBench bench = benchFor(state);
    if (!bench.problem.empty()) {
        state.SkipWithError(bench.problem.c_str());
        return;
    }
    const auto windows = static_cast<double>(bench.saved.size());
    double requests = 0, roundTrips = 0, procReads = 0, floor = 0, restoring = 0;
    double inventories = 0, inventorySeconds = 0, processor = 0, memoryWrites = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.scramble();
        const auto rawStart = std::chrono::steady_clock::now();
        if (!bench.rawMoves()) {
            state.SkipWithError("the window manager did not place every window");
            return;
        }
        floor +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - rawStart).count() +
            floorPerWindow * windows;
        bench.scramble();
        if (!bench.forgetMatches()) {
            state.SkipWithError("the setup's remembered windows could not be cleared");
            return;
        }
        if (state.range(3) == 1 && !bench.restartModel()) {
            state.SkipWithError("the model started again without the setup");
            return;
        }
        const auto before = bench.backend->traffic();
        const auto procReadsBefore = platform::x11::processFileReads();
        const auto processorBefore = bench::processorSeconds();
        const auto start = std::chrono::steady_clock::now();
        state.ResumeTiming();
        const bool restored = bench.restore();
        state.PauseTiming();
        restoring +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        processor += bench::processorSeconds() - processorBefore;
        const auto& trace = bench.model->restorer().lastRestoreTrace();
        if (const auto counted = trace.counters().find("window_inventories");
            counted != trace.counters().end())
            inventories += static_cast<double>(counted->second);
        if (const auto counted = trace.counters().find("window_memory_writes");
            counted != trace.counters().end())
            memoryWrites += static_cast<double>(counted->second);
        if (const auto took = trace.durations().find("window_inventory");
            took != trace.durations().end())
            inventorySeconds += took->second;
        const auto traffic = x11bench::trafficSince(*bench.backend, before);
        requests += static_cast<double>(traffic.requests);
        roundTrips += static_cast<double>(traffic.roundTrips);
        procReads += static_cast<double>(platform::x11::processFileReads() - procReadsBefore);
        state.ResumeTiming();
        if (!restored) {
            state.SkipWithError("the restore did not place every window");
            return;
        }
    }
    const auto perRestore = benchmark::Counter::kAvgIterations;
    state.counters["requests"] = benchmark::Counter(requests, perRestore);
    state.counters["round_trips"] = benchmark::Counter(roundTrips, perRestore);
    state.counters["round_trips_per_window"] = benchmark::Counter(roundTrips / windows, perRestore);
    state.counters["proc_reads"] = benchmark::Counter(procReads, perRestore);
    state.counters["inventories"] = benchmark::Counter(inventories, perRestore);
    state.counters["inventory_s"] = benchmark::Counter(inventorySeconds, perRestore);
    state.counters["memory_writes"] = benchmark::Counter(memoryWrites, perRestore);
    state.counters["cpu_s"] = benchmark::Counter(processor, perRestore);
    state.counters["floor_s"] = benchmark::Counter(floor, perRestore);
    state.counters["restore_per_floor"] = restoring / floor;
}

void rawWindowManagerMoves(benchmark::State& state) {
    timeRestores(
        state, [](RestoreBench& bench) { return bench.rawMoves(); },
        "the window manager did not place every window");
}

// Windows, processes, other setups, a fresh start: 8 and 24 windows of one process, and 24 and
// 100 of one process each, beside no other setup; 24 windows of one process beside 1,000 other
// setups (a setups.json of about 12.5 MB); and 24 windows of one process as the first restore
// after the start, beside no other setup and in a file at the size limit (64 MiB).
void desks(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"windows", "processes", "others", "fresh"})
        ->Args({8, 1, 0, 0})
        ->Args({24, 1, 0, 0})
        ->Args({24, 1, 1000, 0})
        ->Args({24, 24, 0, 0})
        ->Args({100, 100, 0, 0})
        ->Args({24, 1, 0, 1})
        ->Args({24, 1, underTheLimit, 1});
}

BENCHMARK(restoreThroughModel)
    ->Apply(desks)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(rawWindowManagerMoves)
    ->Apply(desks)
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold
