// How long reading and writing setups.json takes for a large but plausible collection.
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <benchmark/benchmark.h>

namespace wynfold {
namespace {

std::vector<SavedSetup> setups(int setupCount, int windowsPerSetup) {
    std::vector<SavedSetup> result;
    for (int s = 0; s < setupCount; ++s) {
        std::vector<SavedAssignment> windows;
        for (int w = 0; w < windowsPerSetup; ++w)
            windows.push_back(SavedAssignment{
                .id = static_cast<std::uint32_t>(s * 1000 + w),
                .pid = 400 + w,
                .bundleID = "org.example.App" + std::to_string(w % 7),
                .appName = "App " + std::to_string(w % 7),
                .launchDate = Date{786000000.5 + w},
                .displayID = "37D8832A-2D66-02CA-B9F7-8F30A301B230",
                .desktopIndex = 1 + w % 4,
                .desktopID = 10u + static_cast<std::uint64_t>(w % 4),
                .windowSize = Size{800, 600},
                .windowPlacement =
                    SavedWindowPlacement{Rect::make(w, w, 800, 600), Rect::make(0, 25, 1440, 875)},
                .windowTitle = "Document " + std::to_string(w),
                .windowIdentity =
                    SavedWindowIdentity{"main", "file:///tmp/doc" + std::to_string(w), {}},
            });
        result.push_back(SavedSetup::created("Setup " + std::to_string(s), windows, Date{}));
    }
    return result;
}

void BM_EncodeSetups(benchmark::State& state) {
    const auto input = setups(static_cast<int>(state.range(0)), 40);
    for (auto _ : state)
        benchmark::DoNotOptimize(WynfoldPersistence::encode(SetupsFile::encode(input)));
}
BENCHMARK(BM_EncodeSetups)->Arg(10)->Arg(100);

void BM_DecodeSetups(benchmark::State& state) {
    const auto text = WynfoldPersistence::encode(
        SetupsFile::encode(setups(static_cast<int>(state.range(0)), 40)));
    for (auto _ : state)
        benchmark::DoNotOptimize(SetupsFile::decode(text.value()));
}
BENCHMARK(BM_DecodeSetups)->Arg(10)->Arg(100);

} // namespace
} // namespace wynfold
