// How long pairing saved windows with live ones and mapping saved screens take, from a desk of
// 20 windows to 1,000 saved windows against as many live ones. A restore computes the window
// plan again whenever windows appear, so it must stay far below a frame's time.
#include "WynfoldCore/Matching/ScreenMatching.h"
#include "WynfoldCore/Matching/WindowMatchPlan.h"

#include <benchmark/benchmark.h>
#include <random>

namespace wynfold {
namespace {

const std::string screens[] = {"1E0A6F3C-0000-4000-8000-000000000001",
                               "1E0A6F3C-0000-4000-8000-000000000002",
                               "1E0A6F3C-0000-4000-8000-000000000003"};

struct World {
    std::vector<SavedAssignment> assignments;
    std::vector<RestoreWindow> windows;
};

// Apps of about five windows each, relaunched since the save: a third of the windows are still
// the ones the last restore used, editors name their documents, browser windows their
// profiles, most windows have titles (some changed), and a few apps keep all their windows on
// one Desktop. The live list comes in an order of its own.
World mixedClues(int count) {
    World world;
    std::mt19937 random(7);
    const int apps = std::max(4, count / 5);
    for (int i = 0; i < count; ++i) {
        const int app = i % apps;
        const auto number = std::uint32_t(1000 + i);
        const auto liveNumber = std::uint32_t(50000 + i);
        const std::string bundle = "org.example.App" + std::to_string(app);
        const bool editor = app % 3 == 0;
        const bool browser = app % 7 == 1;
        const bool oneDesktop = app % 5 == 2;
        const std::string title = "Window " + std::to_string(i);

        SavedWindowIdentity identity{"main", std::nullopt, std::nullopt};
        if (editor)
            identity.document = "file:///home/user/doc" + std::to_string(i) + ".txt";
        if (browser)
            identity.browserProfile = BrowserProfile{"Profile " + std::to_string(i), "P"};

        SavedAssignment saved{.id = number,
                              .pid = 300 + app,
                              .bundleID = bundle,
                              .appName = "App",
                              .launchDate = Date{1000},
                              .displayID = screens[i % 3],
                              .desktopIndex = 1,
                              .desktopID = oneDesktop ? 1u : std::uint64_t(1 + i % 4),
                              .windowTitle = title,
                              .windowIdentity = identity};
        RestoreWindow live{liveNumber,
                           900 + app,
                           bundle,
                           Date{2000},
                           i % 4 == 0 ? "Renamed " + std::to_string(i) : title,
                           identity};
        if (i % 3 == 0)
            saved.lastMatchedWindow = live;
        world.assignments.push_back(saved);
        world.windows.push_back(live);
    }
    std::shuffle(world.windows.begin(), world.windows.end(), random);
    return world;
}

// The hardest input: one app, windows spread over Desktops, no clue at all. Every saved window
// ends unresolved with every live window as a candidate.
World oneAppWithoutClues(int count) {
    World world;
    for (int i = 0; i < count; ++i) {
        world.assignments.push_back(SavedAssignment{.id = std::uint32_t(1000 + i),
                                                    .pid = 300,
                                                    .bundleID = "org.example.Terminal",
                                                    .displayID = screens[0],
                                                    .desktopIndex = 1 + i % 4});
        world.windows.push_back(
            RestoreWindow{std::uint32_t(50000 + i), 900, "org.example.Terminal"});
    }
    return world;
}

void runPlan(benchmark::State& state, const World& world) {
    std::size_t matched = 0;
    for (auto _ : state) {
        const auto plan = WindowMatchPlan::make(world.assignments, world.windows, {}, {});
        matched = plan.matches.size();
        benchmark::DoNotOptimize(plan);
    }
    state.counters["matched"] = double(matched);
}

void BM_WindowMatchPlan_MixedClues(benchmark::State& state) {
    runPlan(state, mixedClues(int(state.range(0))));
}
BENCHMARK(BM_WindowMatchPlan_MixedClues)
    ->Arg(20)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

void BM_WindowMatchPlan_OneAppWithoutClues(benchmark::State& state) {
    runPlan(state, oneAppWithoutClues(int(state.range(0))));
}
BENCHMARK(BM_WindowMatchPlan_OneAppWithoutClues)
    ->Arg(20)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

// Three saved screens, a setup that remembers 20 layouts, and connected screens where one saved
// screen is missing and a new one took its place.
void BM_ScreenMapping(benchmark::State& state) {
    SavedSetup setup{.name = "Desk", .assignments = mixedClues(int(state.range(0))).assignments};
    setup.screens = std::vector<SavedScreen>{
        {screens[0], "Built-in", true}, {screens[1], "Left", false}, {screens[2], "Right", false}};
    std::vector<SavedRestoreLayout> layouts;
    for (int i = 0; i < 20; ++i)
        layouts.push_back(SavedRestoreLayout::make({screens[0], "OTHER-" + std::to_string(i)},
                                                   {{screens[1], screens[0]}}, {}));
    setup.restoreLayouts = layouts;
    const std::vector<SavedScreen> connected{
        {screens[0], "Built-in", true}, {screens[1], "Left", false}, {"NEW", "Desk", false}};
    std::size_t mapped = 0;
    for (auto _ : state) {
        const auto mapping = ScreenMatching::mapping(setup, connected);
        mapped = mapping.size();
        benchmark::DoNotOptimize(mapping);
    }
    state.counters["mapped"] = double(mapped);
}
BENCHMARK(BM_ScreenMapping)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace wynfold
