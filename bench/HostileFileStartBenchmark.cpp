// How long the app's start takes when something hostile stands where setups.json, the guide's
// onboarding.json or the settings file should be (a FIFO, a link to /dev/zero, 100 MB, deep
// nesting, …): the start must end at once with its message, and the goal is under 2 s for each.
// The simulated desktop stands in for the screen; each iteration is a fresh start on a fresh
// folder, as the user's next start would be.
#include "Support/SimulatedAppStart.h"
#include "TestSupport/FileModesEnforced.h"
#include "TestSupport/HostileFiles.h"
#include "TestSupport/TemporaryFolder.h"
#include "Wynfold/App/WynfoldApp.h"
#include "WynfoldCore/Guide/OnboardingFile.h"
#include "WynfoldCore/Setups/SetupsFile.h"
#include "WynfoldCore/Storage/WynfoldPersistence.h"

#include <benchmark/benchmark.h>

namespace wynfold {
namespace {

using testing::HostileFile;

enum class StoredFile { setups, guide, settings };

// Where the file stands in the app's folders, and a text the reader would take for it.
std::pair<std::filesystem::path, std::string> fileAndValidText(StoredFile file,
                                                               const AppFolders& folders) {
    switch (file) {
    case StoredFile::setups:
        return {folders.data / "setups.json",
                WynfoldPersistence::encode(
                    SetupsFile::encode({SavedSetup::created("Work", {}, Date{700000000})}))
                    .value()};
    case StoredFile::guide:
        return {folders.data / "onboarding.json",
                OnboardingFile::encode(OnboardingProgress(Date{700000000})).dump()};
    case StoredFile::settings:
        return {folders.settings / "app.wynfold.json", R"({"openClosedApps":{"bool":false}})"};
    }
    return {};
}

void startWithHostileFile(benchmark::State& state) {
    const auto file = static_cast<StoredFile>(state.range(0));
    const auto hostile = static_cast<HostileFile>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<testing::TemporaryFolder>();
        const AppFolders folders{.data = *folder / "Vantrel", .settings = *folder / "settings"};
        std::filesystem::create_directories(folders.data);
        std::filesystem::create_directories(folders.settings);
        const auto [path, validText] = fileAndValidText(file, folders);
        testing::place(hostile, path, validText);
        // The file's owner is refused what its mode refuses, root included.
        auto modes = std::make_unique<testing::FileModesEnforced>();
        state.ResumeTiming();

        auto started = bench::startOnSimulatedDesktop(folders, *folder / "runtime");
        state.PauseTiming();
        modes.reset();
        if (!started) {
            state.SkipWithError(started.error().c_str());
            return;
        }
        started.value().reset();
        folder.reset();
        state.ResumeTiming();
    }
    state.SetLabel(std::string(file == StoredFile::setups  ? "setups.json"
                               : file == StoredFile::guide ? "onboarding.json"
                                                           : "settings") +
                   " as " + testing::nameOf(hostile));
}

void everyHostileFile(benchmark::internal::Benchmark* benchmark) {
    for (const auto file : {StoredFile::setups, StoredFile::guide, StoredFile::settings})
        for (const auto hostile : testing::allHostileFiles())
            benchmark->Args({static_cast<long>(file), static_cast<long>(hostile)});
}
BENCHMARK(startWithHostileFile)->Apply(everyHostileFile)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace wynfold
