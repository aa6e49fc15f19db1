// How long reading and writing setups.json takes: for a large but plausible collection, for a
// file just under the size limit the app reads (the most a start can meet), and decoding alone
// for one far past it; and a write after one setup changed, beside no other setup and beside a
// thousand, also the first one after the file was read.
#include "Support/BenchSetups.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Setups/SetupsFileText.h"
#include "WynfoldCore/Storage/FileReading.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace wynfold {
namespace {

using bench::encoded;

// The setups argument that stands for "as many two-window setups as fit under the limit".
constexpr int underTheLimit = -1;

// The setups of a benchmark's arguments: setups × windows per setup, or with `underTheLimit`
// as many setups as make a file just under the limit.
SetupList setupsOf(const benchmark::State& state) {
    const auto windows = static_cast<int>(state.range(1));
    if (state.range(0) != underTheLimit)
        return bench::setups(static_cast<int>(state.range(0)), windows);
    return bench::setupsUnderTheLimit(windows);
}

void describe(benchmark::State& state, const SetupList& list, const std::string& text) {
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

// What the setups store does at start-up: read the file whole, decode it, and keep the text of
// every setup that is already in the form a write makes. The setups it holds afterwards are
// freed outside the timing: a start keeps them.
void BM_LoadSetupsFile(benchmark::State& state) {
    const auto file = benchmarkFile();
    {
        // Only the file stays: the records it was made from would share the heap with the
        // ones read.
        const auto list = setupsOf(state);
        const auto text = encoded(list);
        describe(state, list, text);
        std::ofstream(file, std::ios::binary) << text;
    }
    for (auto _ : state) {
        const auto bytes = readWholeFile(file, largeStoredFileLimit);
        if (!bytes || !bytes.value()) {
            state.SkipWithError("the file was not read");
            break;
        }
        const auto text = std::make_shared<const std::string>(std::move(**bytes));
        auto loaded = SetupsFile::decodeKeepingTexts(*text);
        if (!loaded) {
            state.SkipWithError("the file was not decoded");
            break;
        }
        // As the model holds them.
        SetupList setups(std::move(loaded->setups));
        SetupsFileText kept;
        kept.keepRead(setups, text, loaded->texts);
        benchmark::DoNotOptimize(setups);
        state.PauseTiming();
        setups = SetupList();
        kept = SetupsFileText();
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

// The list after a restore remembered one window of its first setup: a new list that shares
// every other setup, as the restore makes it. `turn` makes each such list differ from the last.
SetupList withOneWindowRemembered(const SetupList& setups, int turn) {
    auto setup = setups[0];
    auto& window = setup.assignments.front();
    window.lastMatchedWindow = RestoreWindow{.id = static_cast<std::uint32_t>(turn),
                                             .pid = window.pid,
                                             .bundleID = window.bundleID,
                                             .title = "Document " + std::to_string(turn)};
    return setups.replacing(0, std::move(setup));
}

// The text of the whole file after one setup changed, the others' text kept from the write
// before, as the setups store makes it: what a restore's write of one window costs before the
// bytes go to the disk.
void BM_TextAfterOneSetupChanged(benchmark::State& state) {
    auto list = setupsOf(state);
    describe(state, list, encoded(list));
    SetupsFileText text;
    (void)text.pieces(list);
    text.keepOnly(list);
    int turn = 0;
    for (auto _ : state) {
        list = withOneWindowRemembered(list, ++turn);
        benchmark::DoNotOptimize(text.pieces(list));
        text.keepOnly(list);
    }
}
BENCHMARK(BM_TextAfterOneSetupChanged)
    ->Args({1, 30})
    ->Args({1000, 30})
    ->Unit(benchmark::kMicrosecond);

// The text of the first write after the file was read, one setup changed: every other setup's
// text is the file's own, kept when it was read (what the keeping cost is part of
// `BM_LoadSetupsFile`), so this costs no more than a later write.
void BM_FirstTextAfterReading(benchmark::State& state) {
    const auto list = setupsOf(state);
    const auto file = std::make_shared<const std::string>(encoded(list));
    describe(state, list, *file);
    auto read = SetupsFile::decodeKeepingTexts(*file).value();
    const SetupList setups(std::move(read.setups));
    // Kept once: each turn starts from a copy, which is far quicker to make than the check.
    SetupsFileText asRead;
    asRead.keepRead(setups, file, read.texts);
    SetupsFileText text;
    SetupList changed;
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        text = asRead;
        changed = withOneWindowRemembered(setups, ++turn);
        state.ResumeTiming();
        benchmark::DoNotOptimize(text.pieces(changed));
    }
}
BENCHMARK(BM_FirstTextAfterReading)->Args({1, 30})->Args({1000, 30})->Unit(benchmark::kMicrosecond);

// The same text and its write, replacing the file and syncing it to the disk: the bytes of the
// other setups are still written, so this part grows with the file.
void BM_SaveAfterOneSetupChanged(benchmark::State& state) {
    const auto file = benchmarkFile();
    auto list = setupsOf(state);
    describe(state, list, encoded(list));
    SetupsFileText text;
    (void)text.pieces(list);
    text.keepOnly(list);
    int turn = 0;
    for (auto _ : state) {
        list = withOneWindowRemembered(list, ++turn);
        const auto pieces = text.pieces(list);
        if (!pieces || !WynfoldPersistence::writePieces(*pieces, file))
            state.SkipWithError("the file was not written");
        text.keepOnly(list);
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_SaveAfterOneSetupChanged)
    ->Args({1, 30})
    ->Args({1000, 30})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold
