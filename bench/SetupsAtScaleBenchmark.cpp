// The app's start with a large setups.json on the simulated desktop: 1,000 setups of 30 windows
// (more than a user plausibly keeps) and a file just under the size limit the app reads. Each
// iteration is a fresh start on a fresh folder holding the file, from the start-up's first step
// to the model with its first picture of the desktop. The program's memory at the limit is
// measured in StartupBenchmark, a fresh process each time: within one process the heap keeps what
// an earlier start freed.
#include "Support/BenchSetups.h"
#include "Support/SimulatedAppStart.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <benchmark/benchmark.h>

namespace wynfold {
namespace {

// The setups argument that stands for "as many setups as fit under the limit".
constexpr int underTheLimit = -1;

void startWithManySetups(benchmark::State& state) {
    const auto windows = static_cast<int>(state.range(1));
    const auto text = bench::encoded(
        state.range(0) == underTheLimit ? bench::setupsUnderTheLimit(windows)
                                        : bench::setups(static_cast<int>(state.range(0)), windows));
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<testing::TemporaryFolder>();
        const AppFolders folders{.data = *folder / "data", .settings = *folder / "settings"};
        std::filesystem::create_directories(folders.data);
        std::filesystem::create_directories(folders.settings);
        if (!WynfoldPersistence::writeBytes(text, folders.data / SetupsFile::fileName)) {
            state.SkipWithError("setups.json was not written");
            return;
        }
        state.ResumeTiming();

        auto started = bench::startOnSimulatedDesktop(folders, *folder / "runtime");
        state.PauseTiming();
        if (!started) {
            state.SkipWithError(started.error().c_str());
            return;
        }
        if (started.value()->model().library().setups().empty()) {
            state.SkipWithError("the setups were not read");
            return;
        }
        started.value().reset();
        folder.reset();
        state.ResumeTiming();
    }
    state.counters["file_MiB"] = static_cast<double>(text.size()) / (1 << 20);
}
BENCHMARK(startWithManySetups)
    ->ArgNames({"setups", "windows"})
    ->Args({1000, 30})
    ->Args({underTheLimit, 2})
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold
