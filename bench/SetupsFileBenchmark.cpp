// How long reading and writing setups.json takes: for a large but plausible collection, for a
// file just under the size limit the app reads (the most a start can meet), and decoding alone
// for one far past it.
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace wynfold {
namespace {

// The setups argument that stands for "as many two-window setups as fit under the limit".
constexpr int underTheLimit = -1;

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

std::string encoded(const std::vector<SavedSetup>& list) {
    return SetupsFile::encodedText(list).value();
}

// The setups of a benchmark's arguments: setups × windows per setup, or with `underTheLimit`
// as many setups as make a file just under the limit.
std::vector<SavedSetup> setupsOf(const benchmark::State& state) {
    const auto windows = static_cast<int>(state.range(1));
    if (state.range(0) != underTheLimit)
        return setups(static_cast<int>(state.range(0)), windows);
    const auto sample = encoded(setups(1000, windows)).size();
    auto count = static_cast<int>(1000 * largeStoredFileLimit / sample);
    auto list = setups(count, windows);
    while (encoded(list).size() > largeStoredFileLimit)
        list.resize(static_cast<std::size_t>(count -= 100));
    return list;
}

void describe(benchmark::State& state, const std::vector<SavedSetup>& list,
              const std::string& text) {
    state.counters["setups"] = static_cast<double>(list.size());
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}

// Writing through the file writer's JSON value, as every other stored file is written.
void BM_EncodeSetupsAsValue(benchmark::State& state) {
    const auto input = setupsOf(state);
    describe(state, input, encoded(input));
    for (auto _ : state)
        benchmark::DoNotOptimize(WynfoldPersistence::encode(SetupsFile::encode(input)));
}
BENCHMARK(BM_EncodeSetupsAsValue)
    ->Args({1000, 30})
    ->Args({underTheLimit, 2})
    ->Unit(benchmark::kMillisecond);

// Writing the same bytes straight from the records, as a save does.
void BM_EncodeSetups(benchmark::State& state) {
    const auto input = setupsOf(state);
    describe(state, input, encoded(input));
    for (auto _ : state)
        benchmark::DoNotOptimize(SetupsFile::encodedText(input));
}
BENCHMARK(BM_EncodeSetups)
    ->Args({10, 40})
    ->Args({100, 40})
    ->Args({1000, 30})
    ->Args({underTheLimit, 2})
    ->Unit(benchmark::kMillisecond);

// Setups × windows per setup. 1,000 × 30 is the most a user plausibly keeps (about 12 MB);
// 88,000 × 2 is a file of about 100 MB, decoded here although the app refuses to read it.
void BM_DecodeSetups(benchmark::State& state) {
    const auto list = setupsOf(state);
    const auto text = encoded(list);
    describe(state, list, text);
    for (auto _ : state)
        benchmark::DoNotOptimize(SetupsFile::decode(text));
}
BENCHMARK(BM_DecodeSetups)
    ->Args({10, 40})
    ->Args({100, 40})
    ->Args({1000, 30})
    ->Args({underTheLimit, 2})
    ->Args({88000, 2})
    ->Unit(benchmark::kMillisecond);

std::filesystem::path benchmarkFile() {
    return std::filesystem::temp_directory_path() /
           ("wynfold-benchmark-setups-" + std::to_string(::getpid()) + ".json");
}

// What the model does at start-up: read the file whole, then decode it. The setups it holds
// afterwards are freed outside the timing: a start keeps them.
void BM_LoadSetupsFile(benchmark::State& state) {
    const auto file = benchmarkFile();
    const auto list = setupsOf(state);
    const auto text = encoded(list);
    describe(state, list, text);
    std::ofstream(file, std::ios::binary) << text;
    for (auto _ : state) {
        const auto bytes = readWholeFile(file, largeStoredFileLimit);
        if (!bytes || !bytes.value()) {
            state.SkipWithError("the file was not read");
            break;
        }
        auto loaded = SetupsFile::decode(**bytes);
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        if (loaded)
            std::vector<SavedSetup>().swap(*loaded);
        state.ResumeTiming();
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_LoadSetupsFile)
    ->Args({1000, 30})
    ->Args({underTheLimit, 2})
    ->Unit(benchmark::kMillisecond);

// What a save does: encode the whole list and replace the file (synced to the disk).
void BM_SaveSetupsFile(benchmark::State& state) {
    const auto file = benchmarkFile();
    const auto list = setupsOf(state);
    describe(state, list, encoded(list));
    for (auto _ : state) {
        const auto text = SetupsFile::encodedText(list);
        if (!text || !WynfoldPersistence::writeBytes(*text, file))
            state.SkipWithError("the file was not written");
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveSetupsFile)
    ->Args({1000, 30})
    ->Args({underTheLimit, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold
