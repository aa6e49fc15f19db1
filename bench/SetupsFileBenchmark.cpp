// How long reading and writing setups.json takes for a large but plausible collection, and how
// long loading takes for one far past plausible.
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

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

std::string encoded(int setupCount, int windowsPerSetup) {
    return WynfoldPersistence::encode(SetupsFile::encode(setups(setupCount, windowsPerSetup)))
        .value();
}

void BM_EncodeSetups(benchmark::State& state) {
    const auto input = setups(static_cast<int>(state.range(0)), 40);
    for (auto _ : state)
        benchmark::DoNotOptimize(WynfoldPersistence::encode(SetupsFile::encode(input)));
}
BENCHMARK(BM_EncodeSetups)->Arg(10)->Arg(100);

// Setups × windows per setup. 1,000 × 30 is the most a user plausibly keeps (about 12 MB);
// 88,000 × 2 is a file of about 100 MB, decoded here although the app refuses to read it.
void BM_DecodeSetups(benchmark::State& state) {
    const auto text = encoded(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
    for (auto _ : state)
        benchmark::DoNotOptimize(SetupsFile::decode(text));
}
BENCHMARK(BM_DecodeSetups)
    ->Args({10, 40})
    ->Args({100, 40})
    ->Args({1000, 30})
    ->Args({88000, 2})
    ->Unit(benchmark::kMillisecond);

// What the model does at start-up: read the file whole, then decode it.
void BM_LoadSetupsFile(benchmark::State& state) {
    const auto file = std::filesystem::temp_directory_path() /
                      ("wynfold-benchmark-setups-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary)
        << encoded(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const auto bytes = readWholeFile(file, largeStoredFileLimit);
        if (bytes && bytes.value())
            benchmark::DoNotOptimize(SetupsFile::decode(**bytes));
        else
            benchmark::DoNotOptimize(bytes);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadSetupsFile)->Args({1000, 30})->Args({88000, 2})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold
